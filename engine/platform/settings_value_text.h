#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal text of stored numbers, independent of the C locale. Floats are
// written as the shortest text that reads back to the same float.
std::string IntSettingText(int value);
std::string FloatSettingText(float value);

// Nothing unless the whole text (surrounding ASCII spaces and line ends
// allowed, for hand-edited files) is one number of the kind, in range and finite.
std::optional<int> ParseIntSetting(std::string_view text);
std::optional<float> ParseFloatSetting(std::string_view text);

}  // namespace engine
