/*
 * Turns a settings key into a file name stem byte by byte, and back. Encoding keeps a small ASCII
 * set and escapes the rest. Decoding undoes the escapes, then encodes the result again and
 * compares, so each key has exactly one accepted spelling. A change to the encoding therefore also
 * changes which existing file names are recognised.
 */
#include "engine/platform/settings_key_encoding.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsKeptByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsWindowsDeviceName(std::string_view key) {
  static constexpr std::array<std::string_view, 22> kNames = {
      "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
      "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  if (key.size() < 3 || key.size() > 4) return false;
  for (std::string_view name : kNames) {
    if (name.size() != key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(key[i])) == name[i];
    }
    if (same) return true;
  }
  return false;
}

void AppendEscaped(std::string& out, unsigned char c) {
  out.push_back('%');
  out.push_back(kHexDigits[c >> 4]);
  out.push_back(kHexDigits[c & 0xF]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lower-case digits are read here, yet "%2f" is still refused in the end, because its byte
  // encodes again as "%2F".
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EncodeSettingsKey(std::string_view key) {
  std::string stem;
  stem.reserve(key.size());
  // The whole key has to match, in either letter case: "con" becomes "%63on", while "config" stays
  // unchanged.
  const bool escapeFirst = IsWindowsDeviceName(key);
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (IsKeptByte(c) && !(escapeFirst && i == 0)) {
      stem.push_back(static_cast<char>(c));
    } else {
      AppendEscaped(stem, c);
    }
  }
  return stem;
}

std::optional<std::string> DecodeSettingsKey(std::string_view stem) {
  std::string key;
  key.reserve(stem.size());
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (stem[i] != '%') {
      key.push_back(stem[i]);
      continue;
    }
    // Both hex digits must lie inside the stem: "%41" passes with 2 < 3, "%4" fails with 2 >= 2.
    if (i + 2 >= stem.size()) return std::nullopt;
    const int high = HexValue(stem[i + 1]);
    const int low = HexValue(stem[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    key.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // Only the one canonical spelling of a key counts (e.g. not "%41" for "A").
  if (key.empty() || EncodeSettingsKey(key) != stem) return std::nullopt;
  return key;
}

}  // namespace engine
