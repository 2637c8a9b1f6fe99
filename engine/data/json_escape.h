#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` as a quoted JSON string. Only what JSON requires is escaped:
// the quote, the backslash and control characters (named escapes where JSON
// has them, \u00xx otherwise); other bytes, UTF-8 included, go out as they are.
void AppendQuotedJson(std::string& out, std::string_view text);

// The same into a raw buffer with room for QuotedJsonRoom(text.size())
// characters; returns the end of what was written.
char* WriteQuotedJson(char* out, std::string_view text);
constexpr std::size_t QuotedJsonRoom(std::size_t textSize) { return 6 * textSize + 2; }

}  // namespace engine
