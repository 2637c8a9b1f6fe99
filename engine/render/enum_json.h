#pragma once
#include <cstddef>
#include <string>

#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/platform/log.h"

namespace engine {

// Designer-facing enums of the renderer read and write as names ("roundedBox")
// so scene files stay readable; an integer is accepted too. An unknown name
// keeps the current value and says so: a typo should not stop a scene loading.
template <class E, std::size_t N>
bool ReadEnumByName(JsonReader& reader, E& value, const char* const (&names)[N], const char* what) {
  if (reader.Peek() == JsonKind::Number) {
    int index = 0;
    if (!reader.ReadInteger(index)) return false;
    if (index >= 0 && index < static_cast<int>(N)) {
      value = static_cast<E>(index);
    } else {
      Log::Warning(std::string("SCENE: ") + what + " " + std::to_string(index) + " is out of range; keeping '" +
                   names[static_cast<int>(value)] + "'");
    }
    return true;
  }
  std::string text;
  if (!reader.ReadString(text)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i]) {
      value = static_cast<E>(i);
      return true;
    }
  }
  std::string known;
  for (std::size_t i = 0; i < N; ++i) known += (i ? ", " : "") + std::string(names[i]);
  Log::Warning(std::string("SCENE: unknown ") + what + " '" + text + "' (known: " + known + "); keeping '" +
               names[static_cast<int>(value)] + "'");
  return true;
}

template <class E, std::size_t N>
void WriteEnumByName(JsonWriter& writer, E value, const char* const (&names)[N]) {
  const int i = static_cast<int>(value);
  if (i >= 0 && i < static_cast<int>(N)) {
    writer.String(names[i]);
  } else {
    writer.Int(i);
  }
}

template <class E, std::size_t N>
const char* EnumName(E value, const char* const (&names)[N]) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < static_cast<int>(N) ? names[i] : "unknown";
}

}  // namespace engine

// Declares the name table and the JSON forms of one enum; the table lists the
// names in the order of the enum's values.
#define ENGINE_ENUM_JSON(Enum, what, ...)                                                      \
  inline constexpr const char* k##Enum##Names[] = {__VA_ARGS__};                               \
  inline bool ReadJson(::engine::JsonReader& r, Enum& v) {                                     \
    return ::engine::ReadEnumByName(r, v, k##Enum##Names, what);                               \
  }                                                                                            \
  inline void WriteJson(::engine::JsonWriter& w, const Enum& v) {                              \
    ::engine::WriteEnumByName(w, v, k##Enum##Names);                                           \
  }                                                                                            \
  inline const char* Enum##Name(Enum v) { return ::engine::EnumName(v, k##Enum##Names); }
