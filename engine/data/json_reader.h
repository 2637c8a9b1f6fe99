#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/reflect.h"
#include "engine/data/value_traits.h"

namespace engine {

class JsonReader;

namespace json_scan {
struct NumberToken;
}

namespace json_adl {
// Blocks ordinary lookup so only a ReadJson found through the value's own
// namespace (argument-dependent lookup) counts as a customisation.
// Declare the overload beside its type, before the type is first written or
// read: whether it exists is decided once per type.
void ReadJson() = delete;

template <class T>
concept HasCustomRead = requires(JsonReader& reader, T& value) {
  { ReadJson(reader, value) } -> std::convertible_to<bool>;
};

template <class T>
bool CallReadJson(JsonReader& reader, T& value) {
  return ReadJson(reader, value);
}
}  // namespace json_adl

enum class JsonKind { Object, Array, String, Number, Bool, Null, End, Invalid };

// A pull parser that fills existing, constructor-made objects straight from
// the text (no tree in between). Fill rules: unknown keys are skipped, absent
// keys keep the field's value, std::vector gets the read entries appended,
// engine::Array is replaced by them, nullables are emptied by null and
// created when a value comes, a null for anything else keeps the value.
// The first error stops everything; Error() then names it with its byte
// offset and key path. The target may be partly filled by then (a failed list
// or array is left as it was), so read into a fresh object when all or nothing matters.
// A reader over a stream holds only the text from the value being read on, so
// a long file reads in memory that stays flat however long it grows; offsets
// and messages are the same as over the whole text.
class JsonReader {
 public:
  static constexpr int kMaxDepth = 512;
  static constexpr std::size_t kStreamChunk = 64 * 1024;

  explicit JsonReader(std::string_view text);
  // Reads `in` from where it stands, which is `offset` bytes into its text:
  // offsets in errors count from the start of that text. `chunk` is how much
  // is read at a time.
  explicit JsonReader(std::istream& in, std::size_t offset = 0, std::size_t chunk = kStreamChunk);
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  // Reads the whole text as one value; anything but whitespace after it is an error.
  template <class T>
  bool Read(T& into) {
    return ReadValue(into) && ExpectEnd();
  }
  // Reads the value at the current position (for customisations and nesting).
  template <class T>
  bool ReadValue(T& into);

  // Pull primitives. Each returns false on error; NextKey / NextElement also
  // return false at the end of their container, so check Ok() after the loop.
  JsonKind Peek();
  bool SkipNull();
  bool BeginObject();
  // The key stays valid until the next NextKey call.
  bool NextKey(std::string_view& key);
  bool BeginArray();
  bool NextElement();
  bool ReadBool(bool& value);
  template <class I>
  bool ReadInteger(I& value);
  bool ReadFloat(float& value);
  bool ReadDouble(double& value);
  bool ReadString(std::string& value);
  // Parses and drops one value of any shape, checking its syntax.
  bool SkipValue();
  bool ExpectEnd();

  // Records the first error, at the current position or at `offset`; always returns false.
  bool Fail(std::string_view message);
  bool Fail(std::string_view message, std::size_t offset);
  bool Ok() const { return !failed_; }
  const std::string& Error() const { return error_; }
  std::size_t Offset() const { return base_ + static_cast<std::size_t>(pos_ - begin_); }

  // Off by default: unknown keys of reflected objects are skipped. On, they are
  // errors, for text that only changes existing fields (a typo must not vanish).
  void RefuseUnknownKeys(bool refuse) { refuseUnknownKeys_ = refuse; }

  // Opaque state for ReadJson customisations (e.g. to resolve ids to objects).
  void* Context() const { return context_; }
  void SetContext(void* context) { context_ = context; }

  // The key path shown in error messages; the value readers keep it. Names
  // must outlive the read (field names are literals, map keys live in the map).
  void PushKey(std::string_view name) { path_.emplace_back(name, 0, false); }
  void PushIndex(std::size_t index) { path_.emplace_back(std::string_view(), index, true); }
  void SetIndex(std::size_t index) { path_.back().index = index; }
  void PopPath() { path_.pop_back(); }

 private:
  struct PathStep {
    // Built in place: a step copied in from a temporary is read back
    // before its parts are stored, which stalls every push.
    PathStep(std::string_view k, std::size_t i, bool asIndex) : key(k), index(i), isIndex(asIndex) {}
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };

  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  // Called before every token: kept inline, the stream's refill out of line.
  void SkipWhitespace() {
    while (pos_ != end_ && IsSpace(*pos_)) ++pos_;
    if (source_) FillToken();
  }
  // Streams only: brings in text until the token at the cursor is whole.
  void FillToken();
  bool Refill();
  bool TokenWhole() const;
  bool FailAt(const char* at, std::string_view message);
  bool FailAtOffset(std::size_t offset, bool atEnd, std::string_view message);
  bool FailExpected(const char* what);
  bool ReadSigned(std::int64_t& value, std::int64_t min, std::int64_t max);
  bool ReadUnsigned(std::uint64_t& value, std::uint64_t max);
  bool ReadNumberToken(const char* what, json_scan::NumberToken& token);
  bool Enter(char bracket, const char* what);
  bool NextEntry(char closing, const char* separatorError);
  bool ReadKey(std::string_view& key);
  bool SkipObject();
  bool SkipArray();
  bool SkipLiteral(std::string_view literal);
  std::string PathText() const;

  template <class T>
  bool ReadPresent(T& into);
  template <class P>
  bool ReadNullable(P& holder);
  template <class Vector>
  bool ReadEntries(Vector& items);
  template <class List>
  bool ReadList(List& list);
  template <class T>
  bool ReadArray(Array<T>& array);
  template <class Map>
  bool ReadMap(Map& map);
  template <class T>
  bool ReadComponents(T* components, int count);
  template <class T>
  bool ReadReflected(T& object);

  const char* begin_;
  const char* pos_;
  const char* end_;
  // Streams only: the text not yet passed, and where it starts in the whole.
  std::istream* source_ = nullptr;
  std::string window_;
  std::size_t base_ = 0;
  std::size_t chunk_ = kStreamChunk;
  int depth_ = 0;
  std::array<bool, kMaxDepth + 1> firstEntry_{};
  bool failed_ = false;
  bool refuseUnknownKeys_ = false;
  std::string error_;
  std::string keyScratch_;
  std::string stringScratch_;
  std::vector<PathStep> path_;
  void* context_ = nullptr;
};

template <class T>
inline constexpr bool kNotReadable = false;

template <class T>
bool JsonReader::ReadValue(T& into) {
  if constexpr (json_adl::HasCustomRead<T>) {
    Peek();
    const std::size_t start = Offset();
    const bool ok = json_adl::CallReadJson(*this, into);
    if (!ok && !failed_) Fail("invalid value", start);
    return ok && !failed_;
  } else if constexpr (data_traits::kIsNullable<T>) {
    return ReadNullable(into);
  } else {
    if (Peek() == JsonKind::Null) return SkipNull();  // keeps the current value
    return ReadPresent(into);
  }
}

template <class T>
bool JsonReader::ReadPresent(T& into) {
  using namespace data_traits;
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(into);
  } else if constexpr (kIsInteger<T>) {
    return ReadInteger(into);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(into);
  } else if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    if (!ReadDouble(value)) return false;
    into = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> value{};
    if (!ReadInteger(value)) return false;
    into = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(into);
  } else if constexpr (GlmVector<T>::value) {
    return ReadComponents(&into[0], GlmVector<T>::kLength);
  } else if constexpr (IsGlmQuat<T>::value) {
    typename T::value_type xyzw[4] = {into.x, into.y, into.z, into.w};
    if (!ReadComponents(xyzw, 4)) return false;
    into.x = xyzw[0], into.y = xyzw[1], into.z = xyzw[2], into.w = xyzw[3];
    return true;
  } else if constexpr (IsList<T>::value) {
    return ReadList(into);
  } else if constexpr (IsArray<T>::value) {
    return ReadArray(into);
  } else if constexpr (IsStringMap<T>::value) {
    return ReadMap(into);
  } else if constexpr (Reflectable<T>) {
    return ReadReflected(into);
  } else {
    static_assert(kNotReadable<T>, "no JSON form: give the type a Reflect member or a ReadJson overload");
  }
}

template <class I>
bool JsonReader::ReadInteger(I& value) {
  static_assert(data_traits::kIsInteger<I>);
  if constexpr (std::is_signed_v<I>) {
    std::int64_t wide = 0;
    if (!ReadSigned(wide, std::numeric_limits<I>::min(), std::numeric_limits<I>::max())) return false;
    value = static_cast<I>(wide);
  } else {
    std::uint64_t wide = 0;
    if (!ReadUnsigned(wide, std::numeric_limits<I>::max())) return false;
    value = static_cast<I>(wide);
  }
  return true;
}

template <class P>
bool JsonReader::ReadNullable(P& holder) {
  if (Peek() == JsonKind::Null) {
    if (!SkipNull()) return false;
    holder.reset();
    return true;
  }
  const bool created = !holder;
  if (created) {
    if constexpr (data_traits::IsOptional<P>::value) {
      holder.emplace();
    } else if constexpr (data_traits::IsSharedPtr<P>::value) {
      holder = std::make_shared<typename P::element_type>();
    } else {
      holder.reset(new typename P::element_type());
    }
  }
  if (ReadValue(*holder)) return true;
  if (created) holder.reset();
  return false;
}

template <class Vector>
bool JsonReader::ReadEntries(Vector& items) {
  if (!BeginArray()) return false;
  PushIndex(0);
  for (std::size_t index = 0; NextElement(); ++index) {
    SetIndex(index);
    bool ok;
    if constexpr (std::is_same_v<Vector, std::vector<bool>>) {
      bool item = false;  // vector<bool> hands out proxies, not bools
      ok = ReadValue(item);
      items.push_back(item);
    } else {
      ok = ReadValue(items.emplace_back());
    }
    if (!ok) break;
  }
  PopPath();
  return Ok();
}

template <class List>
bool JsonReader::ReadList(List& list) {
  const std::size_t kept = list.size();
  if (ReadEntries(list)) return true;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
  return false;
}

template <class T>
bool JsonReader::ReadArray(Array<T>& array) {
  std::vector<T> entries;
  // Fixed-size arrays (positions, rotations) come back at their old size;
  // one allocation instead of growing from nothing.
  entries.reserve(std::max<std::size_t>(array.size(), 4));
  if (!ReadEntries(entries)) return false;
  array.Vector() = std::move(entries);
  return true;
}

template <class Map>
bool JsonReader::ReadMap(Map& map) {
  if (!BeginObject()) return false;
  std::string_view key;
  while (NextKey(key)) {
    auto entry = map.try_emplace(std::string(key)).first;
    PushKey(entry->first);
    const bool ok = ReadValue(entry->second);
    PopPath();
    if (!ok) return false;
  }
  return Ok();
}

template <class T>
bool JsonReader::ReadComponents(T* components, int count) {
  if (!BeginArray()) return false;
  for (int i = 0; i < count; ++i) {
    if (!NextElement()) return Ok() && Fail("expected " + std::to_string(count) + " numbers");
    if (!ReadValue(components[i])) return false;
  }
  if (NextElement()) return Fail("expected " + std::to_string(count) + " numbers");
  return Ok();
}

namespace detail {
// Same length first, then the bytes: a literal's length is known where this
// is inlined, so the comparison stays cheap.
inline bool SameName(std::string_view name, std::string_view key) {
  return name.size() == key.size() && std::memcmp(name.data(), key.data(), name.size()) == 0;
}

// Visits the fields of an object looking for the one named `key`.
struct JsonFieldReader {
  JsonReader& reader;
  std::string_view key;
  bool matched = false;
  bool ok = true;

  template <class Field>
  void operator()(std::string_view name, Field& field) {
    if (matched || !SameName(name, key)) return;
    matched = true;
    reader.PushKey(name);
    ok = reader.ReadValue(field);
    reader.PopPath();
  }
};
// Visits the fields once, reading the keys as long as they come in the
// fields' own order (as the writer puts them): each key is matched against
// the fields after the one read last. Stops matching at the first key that
// does not come next; that key is left in `key`, with `pending` set.
struct JsonOrderedFieldReader {
  JsonReader& reader;
  std::string_view key;
  bool pending = true;  // `key` is read and not yet used
  bool ok = true;

  template <class Field>
  void operator()(std::string_view name, Field& field) {
    if (!pending || !ok || !SameName(name, key)) return;
    reader.PushKey(name);
    ok = reader.ReadValue(field);
    reader.PopPath();
    pending = ok && reader.NextKey(key);
  }
};
}  // namespace detail

template <class T>
bool JsonReader::ReadReflected(T& object) {
  if (!BeginObject()) return false;
  std::string_view key;
  if (!NextKey(key)) return Ok();
  detail::JsonOrderedFieldReader ordered{*this, key};
  object.Reflect(ordered);
  if (!ordered.ok) return false;
  if (!ordered.pending) return Ok();
  // The rest, in any order: each key looked for among all the fields.
  key = ordered.key;
  do {
    detail::JsonFieldReader visitor{*this, key};
    object.Reflect(visitor);
    if (!visitor.matched && refuseUnknownKeys_) return Fail("no field '" + std::string(key) + "' to set");
    if (!visitor.matched && !SkipValue()) return false;
    if (!visitor.ok) return false;
  } while (NextKey(key));
  return Ok();
}

// Checks that `text` is one well-formed JSON value; on failure, if asked, the reason.
bool IsValidJson(std::string_view text, std::string* error = nullptr);

// Fills `into` from `text`; on failure returns false and, if asked, the reason.
template <class T>
bool FromJson(std::string_view text, T& into, std::string* error = nullptr) {
  JsonReader reader(text);
  if (reader.Read(into)) return true;
  if (error) *error = reader.Error();
  return false;
}

}  // namespace engine
