#pragma once

#include <string>
#include <string_view>

namespace engine {

// Appends `text` as a quoted JSON string. Only what JSON requires is escaped:
// the quote, the backslash and control characters (named escapes where JSON
// has them, \u00XX otherwise); other bytes, UTF-8 included, go out as they are.
void AppendQuotedJson(std::string& out, std::string_view text);

// Whether AppendQuotedJson would change anything between the quotes.
bool NeedsJsonEscape(std::string_view text);

}  // namespace engine
