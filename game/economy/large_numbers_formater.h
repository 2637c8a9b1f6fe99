#pragma once
#include <map>
#include <string>

namespace game {

// The separators of the culture amounts are shown in ("en-US").
struct NumberCulture {
  char groupSeparator = ',';
  char decimalSeparator = '.';
  int groupSize = 3;
};

// The short form of amounts shown everywhere in the game: 150, 2.50K, 1.23M.
// Formats are "N<digits>" (grouped thousands) or "F<digits>" (no grouping);
// a missing digit count means 2, and values are rounded half away from zero.
class LargeNumbersFormater {
 public:
  static const NumberCulture culturalInfo;
  // Group of three powers of ten -> suffix; group 0 never shows its suffix.
  static const std::map<int, char> suffixDictionary;

  static std::string FormatNumber(double number, const std::string& smallNumberFormat,
                                  const std::string& largeNumberFormat);
  // One number in one format, without any suffix.
  static std::string Format(double number, const std::string& format);
};

}  // namespace game
