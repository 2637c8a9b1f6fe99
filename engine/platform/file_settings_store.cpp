#include "engine/platform/file_settings_store.h"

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

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path dir) : dir_(std::move(dir)) { Reload(); }

fs::path FileSettingsStore::PathOf(const std::string& key, SettingKind kind) const {
  return dir_ / SettingsFileName(key, kind);
}

bool FileSettingsStore::Reload() {
  values_.Clear();
  if (OpenFolder()) LoadFolder();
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

void FileSettingsStore::LoadFolder() { LoadSettingsFolder(dir_, values_); }

std::string FileSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  return values_.GetString(key, fallback);
}

int FileSettingsStore::GetInt(const std::string& key, int fallback) const { return values_.GetInt(key, fallback); }

float FileSettingsStore::GetFloat(const std::string& key, float fallback) const {
  return values_.GetFloat(key, fallback);
}

bool FileSettingsStore::SetString(const std::string& key, const std::string& value) {
  return Write(key, value, value);
}

bool FileSettingsStore::SetInt(const std::string& key, int value) { return Write(key, value, IntSettingText(value)); }

bool FileSettingsStore::SetFloat(const std::string& key, float value) {
  if (!IsStorableSettingsFloat(key, value)) return false;
  return Write(key, value, FloatSettingText(value));
}

bool FileSettingsStore::Write(const std::string& key, SettingValue value, const std::string& text) {
  if (!IsStorableSettingsKey(key)) return false;
  if (!Ok()) {
    Log::Error("SETTINGS: not saved: " + error_, key);
    return false;
  }
  const SettingKind kind = KindOfValue(value);
  std::string error;
  if (!WriteFileAtomically(PathOf(key, kind), text, error)) {
    Log::Error("SETTINGS: not saved: " + error, key);
    return false;
  }
  // The new file is in place before the old kind goes, so a crash between
  // the two leaves both and loading picks the newer.
  RemoveOtherKinds(key, kind);
  values_.Set(key, std::move(value));
  return true;
}

void FileSettingsStore::RemoveOtherKinds(const std::string& key, SettingKind kept) {
  for (SettingKind kind : kAllKinds) {
    if (kind == kept) continue;
    std::string error;
    if (!RemoveFileDurably(PathOf(key, kind), error)) Log::Warning("SETTINGS: " + error, key);
  }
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
  if (removedAll) values_.Erase(key);
}

}  // namespace engine
