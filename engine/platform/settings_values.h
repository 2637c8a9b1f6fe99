#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/platform/settings_store.h"

namespace engine {

// A stored value; the alternative is its kind (string, int, float in SettingKind order).
using SettingValue = std::variant<std::string, int, float>;

SettingKind KindOfValue(const SettingValue& value);

// The in-memory table behind every settings store: typed reads with fallbacks.
class SettingsValueMap {
 public:
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<SettingKind> KindOf(const std::string& key) const;

  std::string GetString(const std::string& key, const std::string& fallback) const { return Get(key, fallback); }
  int GetInt(const std::string& key, int fallback) const { return Get(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const { return Get(key, fallback); }

  void Set(const std::string& key, SettingValue value) { values_[key] = std::move(value); }
  bool Erase(const std::string& key) { return values_.erase(key) != 0; }
  void Clear() { values_.clear(); }
  // Sorted.
  std::vector<std::string> Keys() const;

 private:
  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }

  std::unordered_map<std::string, SettingValue> values_;
};

}  // namespace engine
