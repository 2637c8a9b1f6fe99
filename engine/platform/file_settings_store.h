#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/settings_store.h"
#include "engine/platform/settings_values.h"

namespace engine {

// Settings persisted in a folder, one file per key ("<encoded key>.<kind>",
// holding exactly the value's text), so writing the large save document does
// not rewrite the small keys and the other way round. Every Set is durable
// and atomic before it returns; reads come from a cache loaded at construction.
class FileSettingsStore : public SettingsStore {
 public:
  // Creates the folder if missing. Check Ok(): when the folder cannot be
  // created or written, every Set fails with a logged error.
  explicit FileSettingsStore(std::filesystem::path dir);

  bool Ok() const { return error_.empty(); }
  // Why the folder is unusable, in one line naming its path; empty when Ok().
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Dir() const { return dir_; }
  // Where the value of `key` lives (or would live) as that kind.
  std::filesystem::path PathOf(const std::string& key, SettingKind kind) const;
  // Drops the cache and reads the folder again. Returns Ok().
  bool Reload();

  bool HasKey(const std::string& key) const override { return values_.Has(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;

  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;

  void DeleteKey(const std::string& key) override;
  // Every Set is already on disk when it returns, so there is nothing to do.
  void Flush() override {}

 private:
  bool OpenFolder();
  void LoadFolder();
  bool Write(const std::string& key, SettingValue value, const std::string& text);
  void RemoveOtherKinds(const std::string& key, SettingKind kept);

  std::filesystem::path dir_;
  std::string error_;
  SettingsValueMap values_;
};

}  // namespace engine
