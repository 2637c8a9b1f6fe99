#include "engine/platform/settings_folder_loader.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/platform/settings_file_name.h"
#include "engine/platform/settings_value_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LoadedFile {
  SettingValue value;
  fs::file_time_type modified;
};

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<SettingValue> ParseValue(const std::string& text, SettingKind kind) {
  switch (kind) {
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

std::optional<LoadedFile> LoadKeyFile(const fs::path& path, const SettingsFileEntry& entry) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    Log::Warning("SETTINGS: cannot read " + Quoted(path) + "; the key is treated as absent", entry.key);
    return std::nullopt;
  }
  std::optional<SettingValue> value = ParseValue(*text, entry.kind);
  if (!value) {
    Log::Warning("SETTINGS: " + Quoted(path) + " does not hold a valid " + std::string(SettingKindName(entry.kind)) +
                     "; the key is treated as absent and the file kept",
                 entry.key);
    return std::nullopt;
  }
  std::error_code ec;
  const fs::file_time_type modified = fs::last_write_time(path, ec);
  return LoadedFile{std::move(*value), ec ? fs::file_time_type::min() : modified};
}

void Keep(std::unordered_map<std::string, LoadedFile>& loaded, const std::string& key, LoadedFile file) {
  const auto [existing, inserted] = loaded.try_emplace(key, std::move(file));  // leaves `file` intact when not inserted
  if (inserted) return;
  Log::Warning("SETTINGS: the key has files of two kinds; the newer one is used", key);
  if (file.modified > existing->second.modified) existing->second = std::move(file);
}

}  // namespace

void LoadSettingsFolder(const fs::path& dir, SettingsValueMap& values) {
  std::unordered_map<std::string, LoadedFile> loaded;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    std::error_code statusError;
    const bool regular = it->is_regular_file(statusError) && !it->is_symlink(statusError);
    if (IsSettingsTemporaryFileName(name)) {
      if (regular) RemoveLeftover(path);
      continue;
    }
    const std::optional<SettingsFileEntry> entry = ParseSettingsFileName(name);
    if (!entry) {
      if (HasSettingsExtension(path)) Log::Warning("SETTINGS: ignored " + Quoted(path) + ": not the file of any key");
      continue;
    }
    if (!regular) {
      Log::Warning("SETTINGS: ignored " + Quoted(path) + ": not a regular file", entry->key);
      continue;
    }
    if (std::optional<LoadedFile> file = LoadKeyFile(path, *entry)) Keep(loaded, entry->key, std::move(*file));
  }
  if (ec) Log::Error("SETTINGS: cannot list the folder " + Quoted(dir) + ": " + ec.message());
  for (auto& [key, file] : loaded) values.Set(key, std::move(file.value));
}

}  // namespace engine
