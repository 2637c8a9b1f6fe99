/*
 * Turns amounts into short text. FormatNumber finds the power-of-1000 group of the amount, divides
 * by it and picks a suffix. Format then rounds the result to a whole count of its smallest shown
 * digit and builds the text by integer division. Parse reads the format string for it, and Grouped
 * sets the separators.
 */
#include "game/economy/large_numbers_formater.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/log.h"

namespace game {

const NumberCulture LargeNumbersFormater::culturalInfo{};

const std::map<int, char> LargeNumbersFormater::suffixDictionary = {
    {0, ' '}, {1, 'K'}, {2, 'M'}, {3, 'B'}, {4, 'T'}, {5, 'Q'}, {6, 'S'}, {7, 'O'}, {8, 'N'},
};

namespace {

// Beyond this the scaled value no longer fits the rounding into 64 bits.
constexpr int kMaxDigits = 15;

struct ParsedFormat {
  bool grouped = true;
  int digits = 2;
};

ParsedFormat Parse(const std::string& format) {
  ParsedFormat parsed;
  const bool known = !format.empty() && (format[0] == 'N' || format[0] == 'n' || format[0] == 'F' || format[0] == 'f');
  bool validDigits = true;
  if (format.size() > 1) {
    int digits = 0;
    // The cap of 100 keeps a long run of digits from overflowing the int; kMaxDigits lowers it
    // further, so "N20" gives 15 digits.
    for (size_t i = 1; i < format.size() && validDigits; ++i) {
      if (format[i] < '0' || format[i] > '9')
        validDigits = false;
      else
        digits = std::min(digits * 10 + (format[i] - '0'), 100);
    }
    parsed.digits = digits;
  }
  if (!known || !validDigits) {
    engine::Log::Warning("NUMBERS: unknown number format '" + format + "', shown as N0");
    return ParsedFormat{true, 0};
  }
  parsed.grouped = format[0] == 'N' || format[0] == 'n';
  parsed.digits = std::min(parsed.digits, kMaxDigits);
  return parsed;
}

// A separator goes in wherever the digits from here to the end are a multiple of the group size:
// 1234567 has 6 left at its second digit and 3 at its fifth, giving 1,234,567.
std::string Grouped(uint64_t whole, const NumberCulture& culture, bool grouped) {
  std::string digits = std::to_string(whole);
  if (!grouped || culture.groupSize <= 0) return digits;
  std::string out;
  const size_t size = static_cast<size_t>(culture.groupSize);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % size == 0) out += culture.groupSeparator;
    out += digits[i];
  }
  return out;
}

// k of 10^(3k): the floating logarithm can land just beside an exact power of
// ten, so the group is checked against the powers themselves.
int GroupOf(double number) {
  // Expects a number above 0. For 2500 the logarithm is about 3.4, floored to 3, and 3 / 3 gives
  // group 1.
  int k = static_cast<int>(std::floor(std::log10(number)) / 3);
  if (k < 0) return 0;  // amounts below 1 are shown whole, not as a thousandth group
  while (k > 0 && number < std::pow(10.0, 3 * k)) --k;
  while (number >= std::pow(10.0, 3 * (k + 1))) ++k;
  return k;
}

}  // namespace

std::string LargeNumbersFormater::Format(double number, const std::string& format) {
  const ParsedFormat parsed = Parse(format);
  if (!std::isfinite(number)) return "?";
  const bool negative = number < 0;
  const double scale = std::pow(10.0, parsed.digits);
  // Counts in the smallest shown unit: 2.05 with N2 becomes 205, later split into 2 and 5.
  const double units = std::round(std::fabs(number) * scale);
  if (units >= 9.0e18) {
    engine::Log::Warning("NUMBERS: amount too large for format '" + format + "'");
    return "?";
  }
  const auto total = static_cast<uint64_t>(units);
  const auto unit = static_cast<uint64_t>(scale);
  std::string out = Grouped(total / unit, culturalInfo, parsed.grouped);
  if (parsed.digits > 0) {
    std::string fraction = std::to_string(total % unit);
    // The integer has lost its leading zeros, so 5 is padded back to 05 for two digits.
    fraction.insert(0, static_cast<size_t>(parsed.digits) - fraction.size(), '0');
    out += culturalInfo.decimalSeparator + fraction;
  }
  // The sign waits for the rounding: -0.4 with N0 shows as 0, not -0.
  if (negative && total != 0) out.insert(0, "-");
  return out;
}

// With N0 and N2, 2500 is scaled to 2.5 and takes the large format, 2.50K, while 2000 is scaled to
// exactly 2 and takes the small one, 2K.
std::string LargeNumbersFormater::FormatNumber(double number, const std::string& smallNumberFormat,
                                               const std::string& largeNumberFormat) {
  if (!std::isfinite(number)) {
    engine::Log::Warning("NUMBERS: cannot show a number that is not finite");
    return "?";
  }
  if (number == 0) return Format(0, smallNumberFormat);
  // The game never shows debts; should one appear it reads as the amount with a minus.
  if (number < 0) return "-" + FormatNumber(-number, smallNumberFormat, largeNumberFormat);
  const int k = GroupOf(number);
  const double scaled = number / std::pow(10.0, 3 * k);
  // Stays in place when the table has no entry, which is from group 9 (10^27) on.
  char suffix = '?';
  if (auto it = suffixDictionary.find(k); it != suffixDictionary.end()) {
    suffix = it->second;
  } else {
    engine::Log::Warning("Out of suffixes, add more!");
  }
  if (k == 0) return Format(scaled, smallNumberFormat);
  const bool whole = std::fmod(scaled, 1.0) == 0;
  return Format(scaled, whole ? smallNumberFormat : largeNumberFormat) + suffix;
}

}  // namespace game
