#pragma once
#include <cstddef>

#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"

namespace engine {

// Designer-facing enums of the renderer read and write as names ("roundedBox")
// so scene files stay readable; an integer is accepted too. An unknown name
// keeps the current value and says so: a typo should not stop a scene loading.
bool ReadEnumName(JsonReader& reader, int& value, const char* const* names, int count, const char* what);
void WriteEnumName(JsonWriter& writer, int value, const char* const* names, int count);
const char* EnumName(int value, const char* const* names, int count);

}  // namespace engine

// Declares the name table and the JSON forms of one enum (in the enum's
// namespace, where the JSON reader and writer look); the names follow the
// order of the enum's values.
#define ENGINE_ENUM_JSON(Enum, what, ...)                                                               \
  inline constexpr const char* k##Enum##Names[] = {__VA_ARGS__};                                        \
  inline constexpr int k##Enum##Count = static_cast<int>(sizeof(k##Enum##Names) / sizeof(const char*)); \
  inline bool ReadJson(::engine::JsonReader& r, Enum& v) {                                              \
    int i = static_cast<int>(v);                                                                        \
    const bool ok = ::engine::ReadEnumName(r, i, k##Enum##Names, k##Enum##Count, what);                 \
    v = static_cast<Enum>(i);                                                                           \
    return ok;                                                                                          \
  }                                                                                                     \
  inline void WriteJson(::engine::JsonWriter& w, const Enum& v) {                                       \
    ::engine::WriteEnumName(w, static_cast<int>(v), k##Enum##Names, k##Enum##Count);                    \
  }                                                                                                     \
  inline const char* Enum##Name(Enum v) {                                                               \
    return ::engine::EnumName(static_cast<int>(v), k##Enum##Names, k##Enum##Count);                     \
  }
