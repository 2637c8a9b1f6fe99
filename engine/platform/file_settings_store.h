#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/settings_store.h"
#include "engine/platform/settings_values.h"

namespace engine {

// Settings persisted in a folder, one file per key ("<encoded key>.<kind>",
// holding exactly the value's text), so writing the large save document does
// not rewrite the small keys and the other way round. Every Set that changes
// a value is durable and atomic before it returns (keys marked expendable:
// atomic, without waiting on the disk); a Set of the value already on disk
// writes nothing. The folder is listed at construction and a key's
// file is read the first time the key is asked for, so files nobody asks for
// (copies set aside) are never read.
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
  // Drops the cache and lists the folder again. Returns Ok().
  bool Reload();

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;

  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;

  void DeleteKey(const std::string& key) override;
  void MarkExpendable(const std::string& key) override { expendable_.insert(key); }
  // Every Set is already on disk when it returns, so there is nothing to do.
  void Flush() override {}

  std::string Problem(const std::string& key, SettingKind kind) const override;
  std::vector<std::string> Keys() const override;

 private:
  // One kind of one key: what is on disk and, once read, its value.
  struct KindFile {
    bool onDisk = false;
    bool isFile = true;
    bool read = false;
    std::optional<SettingValue> value;
    // Set when the file is there but cannot be used; it is then never written over.
    std::string problem;
  };
  using KeyFiles = std::array<KindFile, 3>;

  bool OpenFolder();
  void ListFolder();
  const KindFile* ReadKind(const std::string& key, SettingKind kind) const;
  template <class T>
  T Get(const std::string& key, SettingKind kind, const T& fallback) const;
  bool Write(const std::string& key, SettingValue value, const std::string& text);
  bool MayWriteOver(const std::string& key, SettingKind kind);
  // True (and the key's kind forgotten) when nothing is left at its path.
  bool GoneFromDisk(const std::string& key, SettingKind kind) const;
  void RemoveOtherKinds(const std::string& key, SettingKind kept);
  void LogRefusal(const std::string& key, const std::string& reason);

  std::filesystem::path dir_;
  std::string error_;
  mutable std::map<std::string, KeyFiles> keys_;
  // The last refusal logged per key, so a save refused every second is told once.
  std::map<std::string, std::string> refusals_;
  std::set<std::string> expendable_;
};

}  // namespace engine
