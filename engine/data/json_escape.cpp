/*
 * Turns raw text into a quoted JSON string in one pass over a buffer sized for the worst case. A
 * table lookup per byte picks between a plain copy and an escape, and the string version then
 * trims the room left over.
 */
#include "engine/data/json_escape.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<bool, 256> MakeEscapeTable() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}

constexpr std::array<bool, 256> kNeedsEscape = MakeEscapeTable();

char NamedEscape(unsigned char c) {
  switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    case '\b': return 'b';
    case '\f': return 'f';
    default: return 0;
  }
}

char* WriteEscape(char* out, unsigned char c) {
  *out++ = '\\';
  // Zero means there is no short form and falls through to the hex form.
  if (const char named = NamedEscape(c)) {
    *out++ = named;
    return out;
  }
  constexpr char kHex[] = "0123456789abcdef";
  const char escape[5] = {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
  std::memcpy(out, escape, sizeof escape);
  return out + sizeof escape;
}

}  // namespace

char* WriteQuotedJson(char* out, std::string_view text) {
  *out++ = '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (kNeedsEscape[byte]) {
      out = WriteEscape(out, byte);
    } else {
      *out++ = c;
    }
  }
  *out++ = '"';
  return out;
}

void AppendQuotedJson(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + QuotedJsonRoom(text.size()));
  char* end = WriteQuotedJson(out.data() + start, text);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace engine
