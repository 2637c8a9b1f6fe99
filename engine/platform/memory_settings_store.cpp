/*
 * Keeps settings in a SettingsValueMap and routes the setters through Write, which counts the
 * attempt and then decides whether it may change the map. Reads go straight to the map, so neither
 * a simulated failure nor a problem set on a key hides a value stored before.
 */
#include "engine/platform/memory_settings_store.h"

#include "engine/platform/log.h"

namespace engine {

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  return values_.GetString(key, fallback);
}

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const { return values_.GetInt(key, fallback); }

float MemorySettingsStore::GetFloat(const std::string& key, float fallback) const {
  return values_.GetFloat(key, fallback);
}

bool MemorySettingsStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool MemorySettingsStore::SetInt(const std::string& key, int value) { return Write(key, value); }

bool MemorySettingsStore::SetFloat(const std::string& key, float value) {
  if (!IsStorableSettingsFloat(key, value)) {
    // Counted here because this path returns before Write, which does the counting for the other
    // attempts.
    ++writeCounts_[key];
    return false;
  }
  return Write(key, value);
}

bool MemorySettingsStore::Write(const std::string& key, SettingValue value) {
  ++writeCounts_[key];
  if (!IsStorableSettingsKey(key)) return false;
  // Tested before failWrites_, so a key with a problem logs the error even while writes are set to
  // fail. Nothing in here clears a problem, so the key keeps refusing values.
  if (const auto problem = problems_.find(key); problem != problems_.end()) {
    Log::Error("SETTINGS: not saved: " + problem->second, key);
    return false;
  }
  if (failWrites_) {
    Log::Warning("SETTINGS: write failed (the memory store is set to fail writes)", key);
    return false;
  }
  values_.Set(key, std::move(value));
  return true;
}

std::string MemorySettingsStore::Problem(const std::string& key, SettingKind) const {
  const auto found = problems_.find(key);
  return found == problems_.end() ? std::string() : found->second;
}

int MemorySettingsStore::WriteCount(const std::string& key) const {
  // Looked up with find, so asking about a key that was never written adds no entry.
  const auto found = writeCounts_.find(key);
  return found == writeCounts_.end() ? 0 : found->second;
}

}  // namespace engine
