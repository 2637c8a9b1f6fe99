#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/reflect.h"
#include "engine/data/value_traits.h"

namespace engine {

class JsonWriter;

namespace json_adl {
// Blocks ordinary lookup so only a WriteJson found through the value's own
// namespace (argument-dependent lookup) counts as a customisation.
// Declare the overload beside its type, before the type is first written or
// read: whether it exists is decided once per type.
void WriteJson() = delete;

template <class T>
concept HasCustomWrite = requires(JsonWriter& writer, const T& value) {
  WriteJson(writer, value);
};

template <class T>
void CallWriteJson(JsonWriter& writer, const T& value) {
  WriteJson(writer, value);
}
}  // namespace json_adl

// Writes compact JSON (no whitespace) into one growing string. The primitive
// calls place the commas themselves, so `Key` + a value, or values inside an
// array, can simply follow each other. `Write` handles every supported value
// kind; a type with an ADL `WriteJson(JsonWriter&, const T&)` uses that first,
// then reflected types are written as objects with their fields in Reflect order.
class JsonWriter {
 public:
  template <class T>
  void Write(const T& value);

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view name) {
    // Field names are short literals with nothing to escape: copied whole.
    if (!IsPlainKey(name)) return EscapedKey(name);
    char* out = Room(name.size() + 4);
    if (needsComma_) *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    Commit(out);
    needsComma_ = false;
  }

  void Null() { WriteToken("null"); }
  void Bool(bool value) { WriteToken(value ? std::string_view("true") : std::string_view("false")); }
  void Int(std::int64_t value) { WriteInteger(value); }
  void Uint(std::uint64_t value) { WriteInteger(value); }
  // Shortest text that reads back to the same value; NaN and infinity, which
  // JSON cannot hold, are written as 0.0.
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);

  // The text so far. Writing may go on afterwards, also after the caller
  // changed the string.
  std::string& Text();
  void Reserve(std::size_t bytes);
  // Starts a new document, keeping the memory.
  void Clear();

  // Opaque state for WriteJson customisations (e.g. to turn references into ids).
  void* Context() const { return context_; }
  void SetContext(void* context) { context_ = context; }

 private:
  // Values are written straight into spare room at the end of the string
  // (one bounds check per value instead of one per character); `used_` marks
  // the end of the text until Text() trims the string to it.
  char* Room(std::size_t count) {
    if (handedOut_) TakeBack();
    if (text_.size() - used_ < count) Grow(count);
    return text_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
  void TakeBack();
  void Grow(std::size_t count);
  static bool IsPlainKey(std::string_view name) {
    for (const char c : name) {
      if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    }
    return true;
  }
  void EscapedKey(std::string_view name);

  // Room for a comma (when one is due) plus `count` bytes.
  char* BeginValue(std::size_t count) {
    char* out = Room(count + 1);
    if (needsComma_) *out++ = ',';
    needsComma_ = true;
    return out;
  }
  void WriteToken(std::string_view token) {
    char* out = BeginValue(token.size());
    for (const char c : token) *out++ = c;
    Commit(out);
  }
  void Open(char bracket) {
    char* out = BeginValue(1);
    *out++ = bracket;
    Commit(out);
    needsComma_ = false;
  }
  void Close(char bracket) {
    char* out = Room(1);
    *out++ = bracket;
    Commit(out);
    needsComma_ = true;
  }
  template <class I>
  void WriteInteger(I value) {
    constexpr std::size_t kDigits = 21;
    char* out = BeginValue(kDigits);
    // Enums and counters are mostly one digit.
    if (static_cast<std::uint64_t>(value) < 10) {
      *out++ = static_cast<char>('0' + value);
      return Commit(out);
    }
    Commit(std::to_chars(out, out + kDigits, value).ptr);
  }
  template <class V>
  void WriteComponents(const V& vector, int count);
  template <class Sequence>
  void WriteSequence(const Sequence& items);
  template <class Map>
  void WriteMap(const Map& map);
  template <class T>
  void WriteReflected(const T& object);

  std::string text_;
  std::size_t used_ = 0;
  bool handedOut_ = false;
  bool needsComma_ = false;
  void* context_ = nullptr;
};

template <class T>
inline constexpr bool kNotWritable = false;

template <class T>
void JsonWriter::Write(const T& value) {
  using namespace data_traits;
  if constexpr (json_adl::HasCustomWrite<T>) {
    json_adl::CallWriteJson(*this, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    Bool(value);
  } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
    Int(value);
  } else if constexpr (kIsInteger<T>) {
    Uint(value);
  } else if constexpr (std::is_same_v<T, float>) {
    Float(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    Double(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<T>) {
    Write(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    String(value);
  } else if constexpr (GlmVector<T>::value) {
    WriteComponents(value, GlmVector<T>::kLength);
  } else if constexpr (IsGlmQuat<T>::value) {
    BeginArray(), Write(value.x), Write(value.y), Write(value.z), Write(value.w), EndArray();
  } else if constexpr (kIsSequence<T>) {
    WriteSequence(value);
  } else if constexpr (IsStringMap<T>::value) {
    WriteMap(value);
  } else if constexpr (kIsNullable<T>) {
    value ? Write(*value) : Null();
  } else if constexpr (Reflectable<T>) {
    WriteReflected(value);
  } else {
    static_assert(kNotWritable<T>, "no JSON form: give the type a Reflect member or a WriteJson overload");
  }
}

template <class V>
void JsonWriter::WriteComponents(const V& vector, int count) {
  BeginArray();
  for (int i = 0; i < count; ++i) Write(vector[i]);
  EndArray();
}

template <class Sequence>
void JsonWriter::WriteSequence(const Sequence& items) {
  BeginArray();
  for (const auto& item : items) Write(item);
  EndArray();
}

template <class Map>
void JsonWriter::WriteMap(const Map& map) {
  BeginObject();
  for (const auto& [key, item] : map) {
    Key(key);
    Write(item);
  }
  EndObject();
}

namespace detail {
struct JsonFieldWriter {
  JsonWriter& writer;
  template <class Field>
  void operator()(std::string_view name, const Field& field) {
    writer.Key(name);
    writer.Write(field);
  }
};
}  // namespace detail

template <class T>
void JsonWriter::WriteReflected(const T& object) {
  BeginObject();
  detail::JsonFieldWriter visitor{*this};
  // Reflect serves readers too, hence non-const; this visitor only reads fields.
  const_cast<T&>(object).Reflect(visitor);
  EndObject();
}

template <class T>
std::string ToJson(const T& value) {
  // Documents of one type tend to keep their size from one write to the
  // next (the save, above all): starting with that much room spares the
  // copies and page faults of growing.
  static thread_local std::size_t lastSize = 0;
  JsonWriter writer;
  writer.Reserve(lastSize + lastSize / 8);
  writer.Write(value);
  std::string& text = writer.Text();
  lastSize = text.size();
  return std::move(text);
}

}  // namespace engine
