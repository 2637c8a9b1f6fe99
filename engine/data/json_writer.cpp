/*
 * Manages the writer's buffer, where `used_` separates written text from spare room, and writes
 * escaped keys, floats and strings into it.
 */
#include "engine/data/json_writer.h"

#include <algorithm>

#include "engine/data/float_text.h"
#include "engine/data/json_escape.h"

namespace engine {
namespace {
constexpr std::size_t kFirstRoom = 256;
}  // namespace

// Trims the spare room away; the flag makes the next Room call adopt the caller's edits through
// TakeBack.
std::string& JsonWriter::Text() {
  text_.resize(used_);
  handedOut_ = true;
  return text_;
}

void JsonWriter::TakeBack() {
  used_ = text_.size();
  handedOut_ = false;
}

void JsonWriter::Grow(std::size_t count) { text_.resize(std::max({text_.size() * 2, used_ + count, kFirstRoom})); }

void JsonWriter::Reserve(std::size_t bytes) {
  // Asks for nothing, but takes back a handed-out string so `used_` is current.
  Room(0);
  if (text_.size() < used_ + bytes) text_.resize(used_ + bytes);
}

void JsonWriter::Clear() {
  // Otherwise TakeBack would restore the old length.
  handedOut_ = false;
  used_ = 0;
  needsComma_ = false;
}

void JsonWriter::EscapedKey(std::string_view name) {
  // Two extra bytes: comma and colon.
  char* out = Room(QuotedJsonRoom(name.size()) + 2);
  if (needsComma_) *out++ = ',';
  out = WriteQuotedJson(out, name);
  *out++ = ':';
  Commit(out);
  needsComma_ = false;
}

void JsonWriter::Float(float value) { Commit(WriteFloatText(BeginValue(kMaxFloatText), value)); }

void JsonWriter::Double(double value) { Commit(WriteDoubleText(BeginValue(kMaxFloatText), value)); }

void JsonWriter::String(std::string_view value) {
  Commit(WriteQuotedJson(BeginValue(QuotedJsonRoom(value.size())), value));
}

}  // namespace engine
