/*
 * Tells the kind of a held value and lists the keys of the in-memory table.
 */
#include "engine/platform/settings_values.h"

#include <algorithm>

namespace engine {

SettingKind KindOfValue(const SettingValue& value) {
  // The index follows the order of SettingValue's alternatives, so reordering the variant means
  // changing these cases too.
  switch (value.index()) {
    case 0: return SettingKind::String;
    case 1: return SettingKind::Int;
    default: return SettingKind::Float;
  }
}

std::optional<SettingKind> SettingsValueMap::KindOf(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return KindOfValue(found->second);
}

std::vector<std::string> SettingsValueMap::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  // An unordered_map yields its keys in no fixed order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
