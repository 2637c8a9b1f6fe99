#include "engine/data/json_writer.h"

#include <cstring>

#include "engine/data/float_text.h"
#include "engine/data/json_escape.h"

namespace engine {
namespace {
// Field names are short identifiers; they are gathered with their quotes,
// comma and colon into one append.
constexpr std::size_t kShortKey = 64;
}  // namespace

void JsonWriter::Key(std::string_view name) {
  if (name.size() > kShortKey || NeedsJsonEscape(name)) {
    if (needsComma_) text_.push_back(',');
    AppendQuotedJson(text_, name);
    text_.push_back(':');
  } else {
    char buffer[kShortKey + 4];
    char* end = buffer;
    if (needsComma_) *end++ = ',';
    *end++ = '"';
    std::memcpy(end, name.data(), name.size());
    end += name.size();
    *end++ = '"';
    *end++ = ':';
    text_.append(buffer, end);
  }
  needsComma_ = false;
}

void JsonWriter::Float(float value) {
  char buffer[kMaxFloatText + 1];
  char* end = buffer;
  if (needsComma_) *end++ = ',';
  needsComma_ = true;
  text_.append(buffer, WriteFloatText(end, value));
}

void JsonWriter::Double(double value) {
  char buffer[kMaxFloatText + 1];
  char* end = buffer;
  if (needsComma_) *end++ = ',';
  needsComma_ = true;
  text_.append(buffer, WriteDoubleText(end, value));
}

void JsonWriter::String(std::string_view value) {
  Separate();
  AppendQuotedJson(text_, value);
}

}  // namespace engine
