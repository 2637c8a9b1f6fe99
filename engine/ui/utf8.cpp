/*
 * Converts between UTF-8 bytes and code points. Decoding and counting both step through the text
 * with DecodeOne, so CodepointCount equals the length of what DecodeUtf8 returns. DecodeOne moves
 * forward by at least one byte even on malformed input, which is what ends their loops.
 */
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and F5 upwards would exceed 10FFFF, so none of them
  // leads.
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Decodes one code point at `i`, advancing it; kReplacement when malformed.
char32_t DecodeOne(std::string_view s, size_t& i, bool& bad) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const int length = SequenceLength(lead);
  // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it are
  // decoded on their own.
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
    ++i;
    bad = true;
    return kReplacement;
  }
  if (length == 1) return s[i++];
  // Keeps the lead's payload bits. For E2 82 AC the mask is 0F, leaving 2; the loop then makes 82
  // and finally 20AC (all hex).
  char32_t cp = lead & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if (!IsContinuation(c)) {
      // Stops at the offending byte without consuming it: E2 82 41 gives one replacement, then
      // 'A'.
      i += static_cast<size_t>(k);
      bad = true;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(length);
  // Smallest code point allowed per length, indexed by length; anything lower is an overlong form.
  const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    bad = true;
    return kReplacement;
  }
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text, bool* malformed) {
  std::u32string out;
  out.reserve(text.size());
  bool bad = false;
  for (size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i, bad));
  if (malformed) *malformed = bad;
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past the Unicode range have no UTF-8 form, so the replacement is written
  // instead.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

size_t CodepointCount(std::string_view text) {
  size_t count = 0;
  bool bad = false;
  for (size_t i = 0; i < text.size(); ++count) DecodeOne(text, i, bad);
  return count;
}

bool PopLastCodepoint(std::string& text) {
  if (text.empty()) return false;
  size_t start = text.size() - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  for (int k = 0; k < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start])); ++k) --start;
  // Still no lead byte, as after four continuation bytes in a row: only the final byte is removed.
  if (SequenceLength(static_cast<unsigned char>(text[start])) == 0) start = text.size() - 1;
  text.erase(start);
  return true;
}

}  // namespace engine::ui
