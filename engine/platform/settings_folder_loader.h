#pragma once

#include <filesystem>

#include "engine/platform/settings_values.h"

namespace engine {

// Reads every key file of a FileSettingsStore folder into `values`.
// Leftover temporary files of interrupted writes are removed. A file that
// does not parse as its kind is reported and skipped but left on disk, so
// nothing the player had is lost. If a key has files of two kinds (a kind
// change cut short by a crash), the newer file wins.
void LoadSettingsFolder(const std::filesystem::path& dir, SettingsValueMap& values);

}  // namespace engine
