/*
 * Maps a settings key and kind to a file name and back, adding the kind's extension to the stem
 * made by the key encoder. Parsing splits at the last dot, looks up the kind and decodes the stem,
 * so only names that SettingsFileName could have written are accepted. The test for temporary
 * names runs the same parser on what precedes the suffix.
 */
#include "engine/platform/settings_file_name.h"

#include "engine/platform/settings_key_encoding.h"

namespace engine {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

std::optional<SettingKind> KindOfExtension(std::string_view extension) {
  for (SettingKind kind : {SettingKind::String, SettingKind::Int, SettingKind::Float}) {
    if (extension == SettingKindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace

std::string SettingsFileName(const std::string& key, SettingKind kind) {
  std::string name = EncodeSettingsKey(key);
  name.push_back('.');
  name.append(SettingKindName(kind));
  return name;
}

std::optional<SettingsFileEntry> ParseSettingsFileName(std::string_view name) {
  // The encoder writes a dot in a key as %2E, so the stem holds none: key "a.b" as a string gives
  // "a%2Eb.str".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::optional<SettingKind> kind = KindOfExtension(name.substr(dot + 1));
  if (!kind) return std::nullopt;
  std::optional<std::string> key = DecodeSettingsKey(name.substr(0, dot));
  if (!key) return std::nullopt;
  return SettingsFileEntry{std::move(*key), *kind};
}

bool IsSettingsTemporaryFileName(std::string_view name) {
  if (name.size() <= kTemporarySuffix.size() ||
      name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
    return false;
  }
  return ParseSettingsFileName(name.substr(0, name.size() - kTemporarySuffix.size())).has_value();
}

}  // namespace engine
