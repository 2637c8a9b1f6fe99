/*
 * Holds what the settings stores share: the default answer of Problem, the text of each kind, and
 * the checks to run before a write, which log the reason for a refusal themselves.
 */
#include "engine/platform/settings_store.h"

#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/settings_key_encoding.h"

namespace engine {

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::Problem(const std::string&, SettingKind) const { return {}; }

std::string_view SettingKindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::String: return "str";
    case SettingKind::Int: return "int";
    case SettingKind::Float: return "float";
  }
  return "str";
}

bool IsStorableSettingsKey(const std::string& key) {
  if (key.empty()) {
    Log::Error("SETTINGS: refused a write with an empty key");
    return false;
  }
  // The limit applies to the encoded form, where an escaped byte takes three characters: a key of
  // 66 spaces needs 198 and passes, one of 67 needs 201 and is refused.
  const std::size_t encodedLength = EncodeSettingsKey(key).size();
  if (encodedLength > kMaxEncodedSettingsKeyLength) {
    Log::Error("SETTINGS: refused a write: the key is too long (" + std::to_string(encodedLength) +
                   " bytes as a file name, at most " + std::to_string(kMaxEncodedSettingsKeyLength) + ")",
               key.substr(0, 40));
    return false;
  }
  return true;
}

bool IsStorableSettingsFloat(const std::string& key, float value) {
  if (std::isfinite(value)) return true;
  Log::Error("SETTINGS: refused a write of a float that is not finite", key);
  return false;
}

}  // namespace engine
