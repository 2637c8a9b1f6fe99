/*
 * Chooses the data and content folders from what was asked and the defaults, and makes time stamps
 * for file names.
 */
#include "app/paths.h"

#include <ctime>

#include "engine/platform/data_dir.h"

namespace app {

std::filesystem::path DataDirFor(const std::string& asked) {
  return asked.empty() ? engine::DefaultDataDir() : std::filesystem::path(asked);
}

std::filesystem::path ContentDirFor(const std::string& asked, const char* argv0) {
  if (!asked.empty()) return asked;
#ifdef MERGEROW_CONTENT_DIR
  // The built-in folder counts only if it holds build.json; otherwise the search goes on to the
  // folder beside the program.
  if (std::filesystem::exists(std::filesystem::path(MERGEROW_CONTENT_DIR) / "build.json")) return MERGEROW_CONTENT_DIR;
#endif
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
  return exe.parent_path() / "content";
}

std::string FileStamp() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", std::localtime(&now));
  return stamp;
}

}  // namespace app
