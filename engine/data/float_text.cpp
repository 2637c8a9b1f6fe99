#include "engine/data/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_HAS_FLOAT_TO_CHARS 1
#else
#define ENGINE_HAS_FLOAT_TO_CHARS 0
#endif

namespace engine {
namespace {

char* WriteNonFinite(char* out) {
  std::memcpy(out, "0.0", 3);
  return out + 3;
}

// A plain whole number must still read as a floating value.
char* KeepPoint(char* begin, char* end) {
  for (const char* p = begin; p != end; ++p) {
    if (*p == '.' || *p == 'e') return end;
  }
  end[0] = '.';
  end[1] = '0';
  return end + 2;
}

template <class F>
F ParseBack(const char* text) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// Fewest significant digits that read back to `value`, in "%.*e" form.
template <class F>
int WriteShortestScientific(char (&buffer)[48], F value, int maxDigits) {
  int length = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (ParseBack<F>(buffer) == value) break;
  }
  return length;
}

struct Decimal {
  bool negative = false;
  char digits[24] = {};
  int count = 0;
  int exponent = 0;  // of the first digit
};

Decimal SplitScientific(const char* text) {
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Plain layout of the same digits, as std::to_chars lays it out: a whole
// number shows its exact integer value, not the shortest digits padded with zeros.
int WritePlain(char (&buffer)[400], const Decimal& d, double value) {
  if (d.exponent >= d.count - 1) return std::snprintf(buffer, sizeof buffer, "%.0f", value);
  int n = 0;
  if (d.negative) buffer[n++] = '-';
  if (d.exponent < 0) {
    buffer[n++] = '0';
    buffer[n++] = '.';
    for (int i = -1; i > d.exponent; --i) buffer[n++] = '0';
    for (int i = 0; i < d.count; ++i) buffer[n++] = d.digits[i];
  } else {
    for (int i = 0; i < d.count; ++i) {
      buffer[n++] = d.digits[i];
      if (i == d.exponent) buffer[n++] = '.';
    }
  }
  return n;
}

// The plain form of a whole number wins ties but loses to a shorter
// exponent form ("100000" against "1e+05").
bool PlainWholeIsShortest(const char* digits, int count) {
  int significant = count;
  while (significant > 1 && digits[significant - 1] == '0') --significant;
  const int exponentLength = significant + (significant > 1 ? 1 : 0) + 4;
  return count <= exponentLength;
}

// `count` digits of a whole number with `decimals` of them after the point.
char* LayOutDecimal(char* out, const char* digits, int count, int decimals) {
  if (decimals == 0) {
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    std::memcpy(out + count, ".0", 2);
    return out + count + 2;
  }
  if (count > decimals) {
    const int whole = count - decimals;
    std::memcpy(out, digits, static_cast<std::size_t>(whole));
    out[whole] = '.';
    std::memcpy(out + whole + 1, digits + whole, static_cast<std::size_t>(decimals));
    return out + count + 1;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = count; i < decimals; ++i) *out++ = '0';
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

// Plain form is chosen only when no longer than the exponent form, so the
// result always fits kMaxFloatText.
template <class F>
char* WritePortable(char* out, F value, int maxDigits) {
  if (!std::isfinite(value)) return WriteNonFinite(out);
  char scientific[48];
  const int scientificLength = WriteShortestScientific(scientific, value, maxDigits);
  char plain[400];  // enough for DBL_MAX or the smallest subnormal in plain form
  const int plainLength = WritePlain(plain, SplitScientific(scientific), static_cast<double>(value));
  const bool usePlain = plainLength <= scientificLength;
  const int length = usePlain ? plainLength : scientificLength;
  std::memcpy(out, usePlain ? plain : scientific, static_cast<std::size_t>(length));
  return KeepPoint(out, out + length);
}

// Exact short decimals (board positions, halves, identity rotations) are
// most of what a save holds; they are laid out directly instead of through
// the general shortest-digits search. A float M * 2^-d (M odd) is exactly
// N / 10^d with N = M * 5^d, and d is the fewest decimals that hold it. With
// N below 2^24 no shorter text reads back: any decimal with fewer digits lies
// at least 10^-d away, more than half the float's spacing there.
// Returns null when the value is not such a decimal or the exponent form
// would be shorter, leaving it to the general path.
char* WriteShortDecimal(char* out, float value) {
  constexpr std::uint32_t kLimit = 1u << 24;
  constexpr std::uint32_t kPowersOfFive[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625};
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const auto biased = static_cast<int>((bits >> 23) & 0xFF);
  if ((bits << 1) == 0) {  // zero keeps its sign, as the general path writes it
    if (negative) *out++ = '-';
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  if (biased == 0 || biased == 0xFF) return nullptr;  // subnormal or not finite
  const std::uint32_t significand = (bits & 0x7FFFFF) | 0x800000;
  const int zeros = std::countr_zero(significand);
  const std::uint32_t odd = significand >> zeros;
  const int exponent = biased - 150 + zeros;  // value = odd * 2^exponent
  std::uint32_t whole = 0;
  int decimals = 0;
  if (exponent >= 0) {
    if (exponent >= 24 || (std::uint64_t{odd} << exponent) >= kLimit) return nullptr;
    whole = odd << exponent;
  } else {
    decimals = -exponent;
    if (decimals > 10 || odd >= kLimit / kPowersOfFive[decimals]) return nullptr;
    whole = odd * kPowersOfFive[decimals];
  }
  char digits[10];
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
  if (decimals == 0 ? !PlainWholeIsShortest(digits, count) : decimals - count > 2) return nullptr;
  if (negative) *out++ = '-';
  return LayOutDecimal(out, digits, count, decimals);
}

#if ENGINE_HAS_FLOAT_TO_CHARS
template <class F>
char* WriteWithToChars(char* out, F value) {
  if (!std::isfinite(value)) return WriteNonFinite(out);
  const auto result = std::to_chars(out, out + kMaxFloatText - 2, value);
  return KeepPoint(out, result.ptr);
}
#endif

}  // namespace

namespace detail {
void AppendFloatTextPortable(std::string& out, float value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WritePortable(buffer, value, 9));
}
void AppendDoubleTextPortable(std::string& out, double value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WritePortable(buffer, value, 17));
}
}  // namespace detail

#if ENGINE_HAS_FLOAT_TO_CHARS
char* WriteFloatText(char* out, float value) {
  if (char* end = WriteShortDecimal(out, value)) return end;
  return WriteWithToChars(out, value);
}
char* WriteDoubleText(char* out, double value) { return WriteWithToChars(out, value); }
#else
char* WriteFloatText(char* out, float value) {
  if (char* end = WriteShortDecimal(out, value)) return end;
  return WritePortable(out, value, 9);
}
char* WriteDoubleText(char* out, double value) { return WritePortable(out, value, 17); }
#endif

void AppendFloatText(std::string& out, float value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WriteFloatText(buffer, value));
}

void AppendDoubleText(std::string& out, double value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WriteDoubleText(buffer, value));
}

}  // namespace engine
