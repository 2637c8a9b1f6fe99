#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash at any moment
// leaves either the old or the new content: writes `<path>.tmp`, syncs it,
// renames it over `path`, then syncs the folder. On failure returns false,
// sets `error` to one line naming the path, and removes the temporary file.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The same replacement without waiting on the disk (no sync of the file or
// the folder; bytes of the file's own length are written over it in place):
// a crash of the program still leaves the old or the new content, but after a
// power cut the latest writes may be lost, or the file left empty or mixed.
// Only for values that cost nothing to lose.
bool ReplaceFileUnsynced(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Removes `path` (if present) and syncs its folder so the removal survives a crash.
bool RemoveFileDurably(const std::filesystem::path& path, std::string& error);

// The name of the temporary file WriteFileAtomically uses for `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace engine
