/*
 * Picks the data folder from environment variables, building the path without touching the disk.
 */
#include "engine/platform/data_dir.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kFolderName = "mergerow";

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  // An empty HOME thus counts as unset, instead of yielding the relative path
  // .local/share/mergerow.
  return (value && *value) ? value : nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
    const std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kFolderName;
  }
  if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
  return std::filesystem::path(".") / "mergerow-data";
}

}  // namespace engine
