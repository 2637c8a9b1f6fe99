#pragma once
#include <string>
#include <string_view>

namespace engine::ui {

// Decodes UTF-8; each malformed sequence becomes U+FFFD and sets *malformed.
std::u32string DecodeUtf8(std::string_view text, bool* malformed = nullptr);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);
// Number of code points (malformed bytes count one each).
size_t CodepointCount(std::string_view text);
// Removes the last code point; false when the text is empty.
bool PopLastCodepoint(std::string& text);

}  // namespace engine::ui
