#pragma once

#include <string>
#include <unordered_map>

#include "engine/platform/settings_store.h"
#include "engine/platform/settings_values.h"

namespace engine {

// Settings kept in memory, for tests: counts the writes made to each key and
// can be told to fail them, to exercise the paths taken when saving fails.
class MemorySettingsStore : public SettingsStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.Has(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;

  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;

  void DeleteKey(const std::string& key) override { values_.Erase(key); }
  void Flush() override { ++flushCount_; }
  std::string Problem(const std::string& key, SettingKind kind) const override;
  std::vector<std::string> Keys() const override { return values_.Keys(); }

  // Every Set call on `key`, failed ones included.
  int WriteCount(const std::string& key) const;
  int FlushCount() const { return flushCount_; }
  // While on, every Set logs a warning, returns false and changes nothing.
  void SetFailWrites(bool fail) { failWrites_ = fail; }
  // Makes `key` look like a value that is there but cannot be used: Problem
  // reports `reason` for every kind and every Set of the key fails.
  void SetProblem(const std::string& key, const std::string& reason) { problems_[key] = reason; }

 private:
  bool Write(const std::string& key, SettingValue value);

  SettingsValueMap values_;
  std::unordered_map<std::string, int> writeCounts_;
  int flushCount_ = 0;
  bool failWrites_ = false;
  std::unordered_map<std::string, std::string> problems_;
};

}  // namespace engine
