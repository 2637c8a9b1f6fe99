/*
 * Walks a cursor through JSON text and hands out one token at a time, straight into the caller's
 * values. The text is either a whole buffer or a window over a stream; skipping whitespace is the
 * step that refills the window, so a token must be approached through it before it is scanned.
 * Containers are tracked by a depth counter and one "first entry" flag per level, which decide
 * when a comma is due. The first failure is recorded with its offset and path, and the reading
 * calls then return false, so callers can chain them and check once.
 */
#include "engine/data/json_reader.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "engine/data/json_scan.h"

namespace engine {
namespace {

// The first byte alone decides the kind, so a kind is a promise about how to read on, not proof of
// a valid token: "nope" counts as Null until the literal is compared.
constexpr std::array<JsonKind, 256> MakeKindTable() {
  std::array<JsonKind, 256> table{};
  table.fill(JsonKind::Invalid);
  table['{'] = JsonKind::Object;
  table['['] = JsonKind::Array;
  table['"'] = JsonKind::String;
  table['-'] = JsonKind::Number;
  for (int c = '0'; c <= '9'; ++c) table[c] = JsonKind::Number;
  table['t'] = JsonKind::Bool;
  table['f'] = JsonKind::Bool;
  table['n'] = JsonKind::Null;
  return table;
}

constexpr std::array<JsonKind, 256> kKindOfFirstByte = MakeKindTable();

bool IsStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':'; }

std::string DescribeByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

std::string Describe(JsonKind kind, const char* at) {
  switch (kind) {
    case JsonKind::Object: return "an object";
    case JsonKind::Array: return "an array";
    case JsonKind::String: return "a string";
    case JsonKind::Number: return "a number";
    case JsonKind::Bool: return "a bool";
    case JsonKind::Null: return "null";
    case JsonKind::End: return "the end of the text";
    case JsonKind::Invalid: break;
  }
  // Reached for Invalid alone. The byte is not touched for End, where `at` points past the last
  // character.
  return DescribeByte(*at);
}

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

JsonReader::JsonReader(std::string_view text) : begin_(text.data()), pos_(begin_), end_(begin_ + text.size()) {
  // Editors on some systems put one in front; it carries no data.
  if (text.substr(0, 3) == kUtf8ByteOrderMark) pos_ += 3;
}

JsonReader::JsonReader(std::istream& in, std::size_t offset, std::size_t chunk)
    : begin_(nullptr),
      pos_(nullptr),
      end_(nullptr),
      source_(&in),
      base_(offset),
      chunk_(std::max<std::size_t>(chunk, 1)) {
  begin_ = pos_ = end_ = window_.data();
  // A byte order mark can only stand at the very start of the text, so a reader that joins in
  // later does not look for one.
  if (offset != 0) return;
  // One refill may bring fewer than three bytes; with a chunk of 1 it takes three rounds. The
  // cursor has not moved yet, so nothing is dropped in between.
  while (end_ - begin_ < 3 && Refill()) {
  }
  if (std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)).substr(0, 3) == kUtf8ByteOrderMark) pos_ += 3;
}

// Every read of a token starts from SkipWhitespace, so a token brought in
// whole there is all the scanners ever see of the stream.
void JsonReader::FillToken() {
  // An empty window counts as not whole, so a run of blanks longer than the window is passed chunk
  // by chunk. When the stream gives no more, the loop ends and the scanners meet the true end of
  // the text.
  while (!TokenWhole() && Refill()) {
    while (pos_ != end_ && IsSpace(*pos_)) ++pos_;
  }
}

// Looks only for where the token stops, not whether it is valid; the scanners judge that. It
// starts again from the token's first byte after each refill, since the window's text may have
// moved.
bool JsonReader::TokenWhole() const {
  if (pos_ == end_) return false;
  const char first = *pos_;
  if (IsStructural(first)) return true;
  const char* p = pos_ + 1;
  if (first == '"') {
    for (; p != end_; ++p) {
      if (*p == '"') return true;
      // Steps over the escaped character, so the quote in \" does not end the string. A backslash
      // as the last byte in the window leaves the answer open.
      if (*p == '\\' && ++p == end_) return false;
    }
    return false;
  }
  // A number, a literal or a stray byte: whole once a byte that cannot continue it follows.
  for (; p != end_; ++p) {
    if (IsSpace(*p) || *p == '"' || IsStructural(*p)) return true;
  }
  // A number that touches the window's end may go on: "12" could be the start of "123".
  return false;
}

// Drops the text already passed and reads on; a window as long as the kept
// text at least doubles it, so a long token costs linear time.
bool JsonReader::Refill() {
  if (!source_->good()) return false;
  const auto passed = static_cast<std::size_t>(pos_ - begin_);
  // From here on, old pointers and views into the window are stale: the text shifts to the front
  // and the resize may reallocate. The three cursors are set again below, and the base offset
  // grows by what was dropped so error offsets stay true.
  window_.erase(0, passed);
  base_ += passed;
  const std::size_t kept = window_.size();
  const std::size_t want = std::max(chunk_, kept);
  window_.resize(kept + want);
  source_->read(window_.data() + kept, static_cast<std::streamsize>(want));
  // A short read is normal near the end of the stream; the part of the window that was not filled
  // is cut off again.
  window_.resize(kept + static_cast<std::size_t>(source_->gcount()));
  begin_ = window_.data();
  pos_ = begin_;
  end_ = begin_ + window_.size();
  return window_.size() > kept;
}

JsonKind JsonReader::Peek() {
  SkipWhitespace();
  if (pos_ == end_) return JsonKind::End;
  return kKindOfFirstByte[static_cast<unsigned char>(*pos_)];
}

bool JsonReader::Fail(std::string_view message) { return FailAt(pos_, message); }

bool JsonReader::Fail(std::string_view message, std::size_t offset) {
  const std::size_t endOffset = base_ + static_cast<std::size_t>(end_ - begin_);
  // An offset past the text read so far is pulled back to its end. Over a stream that end counts
  // as the end of the text only once the stream can give no more.
  const std::size_t at = std::min(offset, endOffset);
  return FailAtOffset(at, at == endOffset && (!source_ || !source_->good()), message);
}

// A stream's window ends before the text does only while more can be read,
// and every scan that reaches its end has asked for more first.
bool JsonReader::FailAt(const char* at, std::string_view message) {
  return FailAtOffset(base_ + static_cast<std::size_t>(at - begin_), at == end_, message);
}

bool JsonReader::FailAtOffset(std::size_t offset, bool atEnd, std::string_view message) {
  // Later failures are usually consequences of the first, so they must not replace its message.
  if (failed_) return false;
  failed_ = true;
  // Whatever was expected, running out of text is the real story.
  error_ = atEnd ? std::string("unexpected end of text") : std::string(message);
  error_ += " at offset ";
  error_ += std::to_string(offset);
  if (!path_.empty()) error_ += " (" + PathText() + ")";
  return false;
}

bool JsonReader::FailExpected(const char* what) {
  // Peek first moves the cursor past whitespace, so the offset reported is that of the offending
  // token.
  const JsonKind found = Peek();
  return Fail(std::string("expected ") + what + ", found " + Describe(found, pos_));
}

// Keys are joined by dots and indices go in brackets: key "a", index 2, key "b" gives "a[2].b".
std::string JsonReader::PathText() const {
  std::string text;
  for (const PathStep& step : path_) {
    if (step.isIndex) {
      text += '[' + std::to_string(step.index) + ']';
      continue;
    }
    if (!text.empty()) text += '.';
    text += step.key;
  }
  return text;
}

bool JsonReader::SkipLiteral(std::string_view literal) {
  const auto left = static_cast<std::size_t>(end_ - pos_);
  if (left >= literal.size() && std::memcmp(pos_, literal.data(), literal.size()) == 0) {
    pos_ += literal.size();
    return true;
  }
  // Text that stops partway through, such as "tru", is reported as the end of the text, at the
  // end; "trux" is an invalid literal at its first letter.
  if (left < literal.size() && std::memcmp(pos_, literal.data(), left) == 0) return FailAt(end_, {});
  return Fail("invalid literal (expected " + std::string(literal) + ")");
}

bool JsonReader::SkipNull() {
  if (failed_) return false;
  SkipWhitespace();
  return SkipLiteral("null");
}

// Steps into a container. The depth limit also bounds the recursion of the readers built on this,
// and keeps the flag index within its array: the depth is raised before the flag is set, so levels
// run from 1 to kMaxDepth.
bool JsonReader::Enter(char bracket, const char* what) {
  if (failed_) return false;
  SkipWhitespace();
  if (pos_ == end_ || *pos_ != bracket) return FailExpected(what);
  if (depth_ == kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  ++pos_;
  ++depth_;
  firstEntry_[static_cast<std::size_t>(depth_)] = true;
  return true;
}

bool JsonReader::BeginObject() { return Enter('{', "an object"); }
bool JsonReader::BeginArray() { return Enter('[', "an array"); }

// Moves to the next entry, or past the closing bracket. False means either the end or an error,
// which only Ok() tells apart. On true the cursor stands before the entry, whose own reader
// rejects anything unfit, such as the comma in "[,1]".
bool JsonReader::NextEntry(char closing, const char* separatorError) {
  if (failed_) return false;
  SkipWhitespace();
  // The message can be empty because at the end of the text FailAtOffset puts in its own.
  if (pos_ == end_) return Fail({});
  if (*pos_ == closing) {
    ++pos_;
    --depth_;
    return false;
  }
  bool& first = firstEntry_[static_cast<std::size_t>(depth_)];
  if (first) {
    first = false;
    return true;
  }
  if (*pos_ != ',') return Fail(separatorError);
  ++pos_;
  SkipWhitespace();
  // Caught here so that "[1,]" is named for what it is; otherwise the bracket would be reported as
  // a missing value.
  if (pos_ != end_ && *pos_ == closing) return Fail("trailing comma");
  return true;
}

bool JsonReader::NextElement() { return NextEntry(']', "expected ',' or ']' after an array element"); }

// Leaves the cursor just after the colon, so the caller must read or skip exactly one value before
// asking for the next key.
bool JsonReader::NextKey(std::string_view& key) {
  if (!NextEntry('}', "expected ',' or '}' after an object member")) return false;
  if (!ReadKey(key)) return false;
  SkipWhitespace();
  if (pos_ == end_ || *pos_ != ':') return Fail("expected ':' after a key");
  ++pos_;
  return true;
}

bool JsonReader::ReadKey(std::string_view& key) {
  if (pos_ == end_ || *pos_ != '"') return FailExpected("a key string");
  // Keys are nearly always plain names: taken as a view of the text when
  // the closing quote comes before anything that needs decoding or checking.
  const char* first = pos_ + 1;
  const char* p = first;
  while (p != end_ && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
  if (p != end_ && *p == '"') {
    key = std::string_view(first, static_cast<std::size_t>(p - first));
    // A stream's window moves on before the caller is done with the key.
    if (source_) key = keyScratch_.assign(key);
    pos_ = p + 1;
    return true;
  }
  json_scan::ScanError error;
  // The first scan checks the string without storing anything, the second decodes it. The cursor
  // moves only after both, so an error keeps its place in the text.
  const char* after = json_scan::ScanString(pos_, end_, nullptr, error);
  if (!after) return FailAt(error.at, error.message);
  keyScratch_.clear();
  json_scan::ScanString(pos_, end_, &keyScratch_, error);
  key = keyScratch_;
  pos_ = after;
  return true;
}

bool JsonReader::ReadBool(bool& value) {
  if (failed_) return false;
  if (Peek() != JsonKind::Bool) return FailExpected("true or false");
  // The first letter settles the value before the rest is compared, so `value` may have changed
  // even when the read fails.
  value = *pos_ == 't';
  return SkipLiteral(value ? "true" : "false");
}

// Scans without moving the cursor. Callers advance to the token's end once they accept the value,
// so a range or fraction error points at the start of the number.
bool JsonReader::ReadNumberToken(const char* what, json_scan::NumberToken& token) {
  if (failed_) return false;
  if (Peek() != JsonKind::Number) return FailExpected(what);
  json_scan::ScanError error;
  if (!json_scan::ScanNumber(pos_, end_, token, error)) return FailAt(error.at, error.message);
  return true;
}

bool JsonReader::ReadSigned(std::int64_t& value, std::int64_t min, std::int64_t max) {
  json_scan::NumberToken token;
  if (!ReadNumberToken("an integer", token)) return false;
  if (!token.integral) return Fail("expected an integer, found a number with a fraction or exponent");
  std::uint64_t magnitude = 0;
  bool fits = json_scan::IntegerMagnitude(token, magnitude);
  // -(min + 1) + 1 is |min| without overflowing.
  const std::uint64_t limit =
      token.negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  // For a range of -128..127 the limit is 128 for a negative token and 127 for others.
  fits = fits && magnitude <= limit;
  if (!fits) return Fail("integer out of range " + std::to_string(min) + ".." + std::to_string(max));
  // Negating in two steps keeps the lowest value representable: magnitude 128 becomes -(127) - 1 =
  // -128, and 2^63 works the same way. "-0" takes the other branch and gives 0.
  value = token.negative && magnitude != 0 ? -static_cast<std::int64_t>(magnitude - 1) - 1
                                           : static_cast<std::int64_t>(magnitude);
  pos_ = token.end;
  return true;
}

bool JsonReader::ReadUnsigned(std::uint64_t& value, std::uint64_t max) {
  json_scan::NumberToken token;
  if (!ReadNumberToken("an integer", token)) return false;
  if (!token.integral) return Fail("expected an integer, found a number with a fraction or exponent");
  std::uint64_t magnitude = 0;
  // A minus sign is accepted for zero alone: "-0" reads as 0, while "-1" is out of range.
  const bool fits =
      json_scan::IntegerMagnitude(token, magnitude) && magnitude <= max && !(token.negative && magnitude != 0);
  if (!fits) return Fail("integer out of range 0.." + std::to_string(max));
  value = magnitude;
  pos_ = token.end;
  return true;
}

bool JsonReader::ReadFloat(float& value) {
  if (failed_) return false;
  if (Peek() == JsonKind::Number) {
    // Quick path for simple numbers. A null result is not an error: the cursor has not moved, and
    // the full scan below reads the same token again and either converts it or reports what is
    // wrong.
    if (const char* after = json_scan::ReadShortDecimal(pos_, end_, value)) {
      pos_ = after;
      return true;
    }
  }
  json_scan::NumberToken token;
  if (!ReadNumberToken("a number", token)) return false;
  value = json_scan::ToFloat(token);
  pos_ = token.end;
  return true;
}

bool JsonReader::ReadDouble(double& value) {
  if (failed_) return false;
  if (Peek() == JsonKind::Number) {
    if (const char* after = json_scan::ReadShortDecimal(pos_, end_, value)) {
      pos_ = after;
      return true;
    }
  }
  json_scan::NumberToken token;
  if (!ReadNumberToken("a number", token)) return false;
  value = json_scan::ToDouble(token);
  pos_ = token.end;
  return true;
}

bool JsonReader::ReadString(std::string& value) {
  if (failed_) return false;
  if (Peek() != JsonKind::String) return FailExpected("a string");
  json_scan::ScanError error;
  stringScratch_.clear();
  // Decoded aside first so a broken string leaves the field untouched.
  const char* after = json_scan::ScanString(pos_, end_, &stringScratch_, error);
  if (!after) return FailAt(error.at, error.message);
  value.assign(stringScratch_);
  pos_ = after;
  return true;
}

bool JsonReader::SkipObject() {
  std::string_view key;
  if (!BeginObject()) return false;
  while (NextKey(key)) {
    if (!SkipValue()) return false;
  }
  // The loop ends the same way at the closing brace and on a bad key, so the error flag decides
  // the result.
  return Ok();
}

bool JsonReader::SkipArray() {
  if (!BeginArray()) return false;
  while (NextElement()) {
    if (!SkipValue()) return false;
  }
  return Ok();
}

// Uses the same scanners as the real reads but keeps no values, so skipped text is still held to
// JSON syntax. Nesting recurses through SkipObject and SkipArray, with Enter limiting the depth.
bool JsonReader::SkipValue() {
  if (failed_) return false;
  json_scan::NumberToken number;
  json_scan::ScanError error;
  switch (Peek()) {
    case JsonKind::Object: return SkipObject();
    case JsonKind::Array: return SkipArray();
    case JsonKind::String: {
      const char* after = json_scan::ScanString(pos_, end_, nullptr, error);
      if (!after) return FailAt(error.at, error.message);
      pos_ = after;
      return true;
    }
    case JsonKind::Number:
      if (!ReadNumberToken("a value", number)) return false;
      pos_ = number.end;
      return true;
    case JsonKind::Bool: return SkipLiteral(*pos_ == 't' ? "true" : "false");
    case JsonKind::Null: return SkipLiteral("null");
    // Covers both a byte that starts no value and the end of the text.
    default: return FailExpected("a value");
  }
}

bool JsonReader::ExpectEnd() {
  if (failed_) return false;
  SkipWhitespace();
  if (pos_ != end_) return Fail("unexpected text after the value: " + Describe(Peek(), pos_));
  return true;
}

bool IsValidJson(std::string_view text, std::string* error) {
  JsonReader reader(text);
  // Skipping one value accepts "1 2" up to the blank; the end check is what refuses the second
  // number.
  if (reader.SkipValue() && reader.ExpectEnd()) return true;
  if (error) *error = reader.Error();
  return false;
}

}  // namespace engine
