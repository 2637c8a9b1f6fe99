/*
 * Finds the settings files in a folder and, as a separate step, reads one of them into a typed
 * value. Listing works from names and file status alone: it clears leftover temporaries, warns
 * about misfits and fills one slot per key and kind. Reading takes the raw bytes and parses them
 * by the requested kind, and a flag beside the reason tells an I/O error from text that does not
 * parse.
 */
#include "engine/platform/settings_folder_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/settings_file_name.h"
#include "engine/platform/settings_value_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Reads through POSIX calls so the reason of a failure (permission, a folder
// in the file's place) can be told in the log line.
bool ReadWholeFile(const fs::path& path, std::string& bytes, int& errorNumber) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errorNumber = errno;
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before any byte was read, so nothing is lost by trying
      // again.
      if (errno == EINTR) continue;
      // Saved before close, which may change errno.
      errorNumber = errno;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

std::optional<SettingValue> ParseValue(const std::string& text, SettingKind kind) {
  switch (kind) {
    // The bytes are taken as they are, so an empty file is a valid empty string; for the number
    // kinds it parses to nothing.
    case SettingKind::String: return SettingValue(text);
    case SettingKind::Int:
      if (const auto value = ParseIntSetting(text)) return SettingValue(*value);
      return std::nullopt;
    case SettingKind::Float:
      if (const auto value = ParseFloatSetting(text)) return SettingValue(*value);
      return std::nullopt;
  }
  return std::nullopt;
}

bool HasSettingsExtension(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".str" || extension == ".int" || extension == ".float";
}

void RemoveLeftover(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    Log::Warning("SETTINGS: cannot remove the leftover " + Quoted(path) + " of an interrupted write: " + ec.message());
  } else {
    Log::Info("SETTINGS: removed the leftover " + Quoted(path) + " of an interrupted write");
  }
}

void WarnAboutMixedKinds(const SettingsFolderListing& listing) {
  for (const auto& [key, kinds] : listing) {
    int present = 0;
    for (const auto& kind : kinds) present += kind.has_value();
    if (present > 1)
      Log::Warning("SETTINGS: the key has files of two kinds; each is read as its own kind until the next write", key);
  }
}

}  // namespace

SettingsFolderListing ListSettingsFolder(const fs::path& dir) {
  SettingsFolderListing listing;
  std::error_code ec;
  // The error_code forms report a failed open or step through ec instead of throwing. The loop
  // then ends, and the entries found so far stay in the listing.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    std::error_code statusError;
    // Follows links: a save kept elsewhere through a link is still the save.
    const bool regular = it->is_regular_file(statusError);
    if (IsSettingsTemporaryFileName(name)) {
      // A link is left in place even when it leads to a regular file. Removed or not, a temporary
      // name is kept out of the listing.
      if (regular && !it->is_symlink(statusError)) RemoveLeftover(path);
      continue;
    }
    const std::optional<SettingsFileEntry> entry = ParseSettingsFileName(name);
    if (!entry) {
      if (HasSettingsExtension(path)) Log::Warning("SETTINGS: ignored " + Quoted(path) + ": not the file of any key");
      continue;
    }
    if (!regular) Log::Warning("SETTINGS: " + Quoted(path) + " is not a regular file; it is left as it is", entry->key);
    // The kind's enum value is the array index (Float is 2), so the enum order and the slots must
    // agree. Something that is not a file is still listed, with isFile false, which keeps it
    // distinct from an absent slot.
    listing[entry->key][static_cast<std::size_t>(entry->kind)] = SettingsFileListing{regular};
  }
  if (ec) Log::Error("SETTINGS: cannot list the folder " + Quoted(dir) + ": " + ec.message());
  WarnAboutMixedKinds(listing);
  return listing;
}

std::optional<SettingValue> ReadSettingsFile(const fs::path& path, SettingKind kind, std::string& reason,
                                             bool& unreadable) {
  std::string text;
  int errorNumber = 0;
  unreadable = false;
  if (!ReadWholeFile(path, text, errorNumber)) {
    unreadable = true;
    reason = "cannot read " + Quoted(path) + ": " + std::strerror(errorNumber);
    return std::nullopt;
  }
  std::optional<SettingValue> value = ParseValue(text, kind);
  if (!value) reason = Quoted(path) + " does not hold a valid " + std::string(SettingKindName(kind));
  return value;
}

}  // namespace engine
