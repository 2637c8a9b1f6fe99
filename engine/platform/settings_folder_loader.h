#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/settings_store.h"
#include "engine/platform/settings_values.h"

namespace engine {

// One key file found by listing a FileSettingsStore folder.
struct SettingsFileListing {
  // A regular file, or a link that leads to one.
  bool isFile = false;
};

// Per key, what each kind ("str", "int", "float" in SettingKind order) has on disk.
using SettingsFolderListing = std::map<std::string, std::array<std::optional<SettingsFileListing>, 3>>;

// Lists the key files of a FileSettingsStore folder without reading them, so
// a large file nobody asks for (a copy set aside) costs nothing at start.
// Leftover temporary files of interrupted writes are removed; a name with a
// settings extension that is no key's, or a key name that is not a file, is
// reported once. A key with files of two kinds is reported: each kind is read
// as itself, so a stray file of another kind cannot hide the real value.
SettingsFolderListing ListSettingsFolder(const std::filesystem::path& dir);

// Reads one key file. Nothing and a one-line reason when it cannot be read
// (`unreadable` set: the bytes are there but not ours to know) or does not
// hold a valid value of its kind (`unreadable` left false).
std::optional<SettingValue> ReadSettingsFile(const std::filesystem::path& path, SettingKind kind, std::string& reason,
                                             bool& unreadable);

}  // namespace engine
