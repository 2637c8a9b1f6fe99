#include "engine/platform/file_settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/platform/atomic_file_write.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_file_name.h"
#include "engine/platform/settings_folder_loader.h"
#include "engine/platform/settings_value_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr SettingKind kAllKinds[] = {SettingKind::String, SettingKind::Int, SettingKind::Float};

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::size_t IndexOf(SettingKind kind) { return static_cast<std::size_t>(kind); }

std::string NotAFileProblem(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Quoted(path) + " is a folder, not a file";
  return Quoted(path) + " is not a regular file";
}

// Where a write of `path` goes: through a link to the file it names, so a
// save kept elsewhere through a link stays there and the link stays a link.
fs::path WriteTargetOf(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target;
}

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path dir) : dir_(std::move(dir)) { Reload(); }

fs::path FileSettingsStore::PathOf(const std::string& key, SettingKind kind) const {
  return dir_ / SettingsFileName(key, kind);
}

bool FileSettingsStore::Reload() {
  keys_.clear();
  refusals_.clear();
  if (OpenFolder()) ListFolder();
  return Ok();
}

bool FileSettingsStore::OpenFolder() {
  error_.clear();
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    error_ = "cannot create the settings folder " + Quoted(dir_) + ": " + ec.message();
  } else if (!fs::is_directory(dir_, ec)) {
    error_ = "the settings folder " + Quoted(dir_) + " is not a folder";
  } else if (::access(dir_.c_str(), W_OK | X_OK) != 0) {
    error_ = "cannot write in the settings folder " + Quoted(dir_) + ": " + std::strerror(errno);
  }
  if (!Ok()) Log::Error("SETTINGS: " + error_ + "; settings will not be saved");
  return Ok();
}

void FileSettingsStore::ListFolder() {
  for (const auto& [key, kinds] : ListSettingsFolder(dir_)) {
    KeyFiles& files = keys_[key];
    for (SettingKind kind : kAllKinds) {
      const auto& listed = kinds[IndexOf(kind)];
      if (!listed) continue;
      KindFile& file = files[IndexOf(kind)];
      file.onDisk = true;
      file.isFile = listed->isFile;
    }
  }
}

// Reads the file of one kind the first time it is asked for.
const FileSettingsStore::KindFile* FileSettingsStore::ReadKind(const std::string& key, SettingKind kind) const {
  const auto found = keys_.find(key);
  if (found == keys_.end()) return nullptr;
  KindFile& file = found->second[IndexOf(kind)];
  if (!file.onDisk || file.read) return &file;
  file.read = true;
  const fs::path path = PathOf(key, kind);
  if (!file.isFile) {
    file.problem = NotAFileProblem(path);
    return &file;
  }
  std::string reason;
  bool unreadable = false;
  file.value = ReadSettingsFile(path, kind, reason, unreadable);
  if (unreadable) {
    file.problem = reason;
  } else if (!file.value) {
    Log::Warning("SETTINGS: " + reason + "; the key is treated as absent and the file kept", key);
  }
  return &file;
}

template <class T>
T FileSettingsStore::Get(const std::string& key, SettingKind kind, const T& fallback) const {
  const KindFile* file = ReadKind(key, kind);
  if (!file || !file->value) return fallback;
  const T* value = std::get_if<T>(&*file->value);
  return value ? *value : fallback;
}

bool FileSettingsStore::HasKey(const std::string& key) const {
  for (SettingKind kind : kAllKinds) {
    const KindFile* file = ReadKind(key, kind);
    if (file && file->value) return true;
  }
  return false;
}

std::string FileSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  return Get<std::string>(key, SettingKind::String, fallback);
}

int FileSettingsStore::GetInt(const std::string& key, int fallback) const {
  return Get<int>(key, SettingKind::Int, fallback);
}

float FileSettingsStore::GetFloat(const std::string& key, float fallback) const {
  return Get<float>(key, SettingKind::Float, fallback);
}

std::string FileSettingsStore::Problem(const std::string& key, SettingKind kind) const {
  const KindFile* file = ReadKind(key, kind);
  if (!file || file->problem.empty()) return {};
  // Something that is no file may be moved away while the game runs.
  if (!file->isFile && GoneFromDisk(key, kind)) return {};
  return file->problem;
}

bool FileSettingsStore::GoneFromDisk(const std::string& key, SettingKind kind) const {
  struct stat status;
  if (::lstat(PathOf(key, kind).c_str(), &status) == 0 || errno != ENOENT) return false;
  keys_[key][IndexOf(kind)] = KindFile{};
  return true;
}

std::vector<std::string> FileSettingsStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, files] : keys_) {
    for (const KindFile& file : files) {
      if (!file.onDisk) continue;
      keys.push_back(key);
      break;
    }
  }
  return keys;
}

bool FileSettingsStore::SetString(const std::string& key, const std::string& value) { return Write(key, value, value); }

bool FileSettingsStore::SetInt(const std::string& key, int value) { return Write(key, value, IntSettingText(value)); }

bool FileSettingsStore::SetFloat(const std::string& key, float value) {
  if (!IsStorableSettingsFloat(key, value)) return false;
  return Write(key, value, FloatSettingText(value));
}

bool FileSettingsStore::Write(const std::string& key, SettingValue value, const std::string& text) {
  if (!IsStorableSettingsKey(key)) return false;
  if (!Ok()) {
    LogRefusal(key, error_);
    return false;
  }
  const SettingKind kind = KindOfValue(value);
  // The same bytes are already on disk: rewriting and syncing them would only
  // wait on the disk (an idle game saves the same document every second).
  if (const KindFile* current = ReadKind(key, kind);
      current && current->problem.empty() && current->value && *current->value == value) {
    return true;
  }
  if (!MayWriteOver(key, kind)) return false;
  std::string error;
  const fs::path target = WriteTargetOf(PathOf(key, kind));
  const bool written =
      expendable_.count(key) != 0 ? ReplaceFileUnsynced(target, text, error) : WriteFileAtomically(target, text, error);
  if (!written) {
    LogRefusal(key, error);
    return false;
  }
  refusals_.erase(key);
  KindFile& file = keys_[key][IndexOf(kind)];
  file = KindFile{true, true, true, std::move(value), {}};
  // The new file is in place before the old kind goes, so a crash between
  // the two leaves both, and each still reads as its own kind.
  RemoveOtherKinds(key, kind);
  return true;
}

// A file that could not be read is never written over; something that is no
// file in the key's place is, once it has gone (the player moved it away).
bool FileSettingsStore::MayWriteOver(const std::string& key, SettingKind kind) {
  const KindFile& file = keys_[key][IndexOf(kind)];
  if (file.problem.empty()) return true;
  if (!file.isFile && GoneFromDisk(key, kind)) return true;
  LogRefusal(key, file.problem + "; it is kept and not written over");
  return false;
}

void FileSettingsStore::RemoveOtherKinds(const std::string& key, SettingKind kept) {
  KeyFiles& files = keys_[key];
  for (SettingKind kind : kAllKinds) {
    KindFile& file = files[IndexOf(kind)];
    if (kind == kept || !file.onDisk || !file.problem.empty()) continue;
    std::string error;
    if (RemoveFileDurably(PathOf(key, kind), error))
      file = KindFile{};
    else
      Log::Warning("SETTINGS: " + error, key);
  }
}

void FileSettingsStore::LogRefusal(const std::string& key, const std::string& reason) {
  std::string& last = refusals_[key];
  if (last == reason) {
    Log::Debug("SETTINGS: not saved again: " + reason, key);
    return;
  }
  last = reason;
  Log::Error("SETTINGS: not saved: " + reason, key);
}

void FileSettingsStore::DeleteKey(const std::string& key) {
  if (key.empty()) {
    Log::Error("SETTINGS: cannot delete the empty key");
    return;
  }
  if (!Ok()) {
    Log::Error("SETTINGS: not deleted: " + error_, key);
    return;
  }
  bool removedAll = true;
  for (SettingKind kind : kAllKinds) {
    std::string error;
    if (!RemoveFileDurably(PathOf(key, kind), error)) {
      Log::Error("SETTINGS: cannot delete: " + error, key);
      removedAll = false;
    }
  }
  // The cache mirrors the disk: a key whose file stayed is still there next run.
  if (removedAll) keys_.erase(key);
}

}  // namespace engine
