/*
 * Converts ints and floats to their stored text and back. Reading trims the surrounding whitespace
 * and then demands that one number use up all that is left, so " 42 " gives 42 and "42x" gives
 * nothing. Floats go through one of two parsers, picked at compile time by what the standard
 * library offers.
 */
#include "engine/platform/settings_value_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <version>

#include "engine/data/float_text.h"

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_HAS_FLOAT_FROM_CHARS 1
#else
#define ENGINE_HAS_FLOAT_FROM_CHARS 0
#endif

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<float> ParseWholeFloat(std::string_view text) {
#if ENGINE_HAS_FLOAT_FROM_CHARS
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
#else
  // No floating from_chars in Emscripten's libc++; its C locale is fixed, so strtof agrees.
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // strtof stops at the first character it cannot use, and also at a zero byte inside the text;
  // either way the pointer falls short of the end.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
#endif
}

}  // namespace

std::string IntSettingText(int value) { return std::to_string(value); }

std::string FloatSettingText(float value) {
  std::string text;
  AppendFloatText(text, value);
  return text;
}

std::optional<int> ParseIntSetting(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int sets ec. A leading plus sign is not accepted by from_chars.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloatSetting(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  const std::optional<float> value = ParseWholeFloat(text);
  // Needed after either parser: both read words such as "inf" and "nan", and strtof returns
  // infinity on overflow.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace engine
