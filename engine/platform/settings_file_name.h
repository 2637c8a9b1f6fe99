#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/settings_store.h"

namespace engine {

// The file of one key in FileSettingsStore's folder: "<encoded key>.<kind>".
std::string SettingsFileName(const std::string& key, SettingKind kind);

struct SettingsFileEntry {
  std::string key;
  SettingKind kind;
};

// The key and kind a file name stands for; nothing for any other file.
std::optional<SettingsFileEntry> ParseSettingsFileName(std::string_view name);

// True for "<a settings file name>.tmp", the leftover of an interrupted write.
bool IsSettingsTemporaryFileName(std::string_view name);

}  // namespace engine
