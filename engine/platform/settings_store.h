#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kinds of value a settings key can hold. A key has exactly one kind.
enum class SettingKind { String, Int, Float };

// "str", "int" or "float": also the file name extension in FileSettingsStore.
std::string_view SettingKindName(SettingKind kind);

// A key-value store of strings, ints and floats for the player's settings and save.
// Reading a key as another kind than it holds returns the fallback.
class SettingsStore {
 public:
  virtual ~SettingsStore();

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;

  // False when the value was not stored (the reason is logged); the key then
  // keeps its previous value. Setting a key of another kind replaces it.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;

  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Flush() = 0;
  // Tells the store that losing the latest value of `key` in a power cut
  // costs nothing (a counter rewritten every second), so a store that waits
  // on the disk for each write may skip the wait for this key.
  virtual void MarkExpendable(const std::string& key) { (void)key; }

  // Why a value of `key` as `kind` is there but cannot be used (it cannot be
  // read, or something that is no file stands in its place); empty when none.
  // Such a value is never written over: a later Set of it fails.
  virtual std::string Problem(const std::string& key, SettingKind kind) const;
  // Every key held, without reading any value (sorted).
  virtual std::vector<std::string> Keys() const = 0;
};

// Checks shared by all stores, so a write that works in tests also works on
// disk. They log an error naming the key and return false when the write must
// be refused: an empty key, a key too long for a file name, a float that is
// not finite (its text would not read back as a number).
bool IsStorableSettingsKey(const std::string& key);
bool IsStorableSettingsFloat(const std::string& key, float value);

// Longest key, once encoded for a file name, that every store accepts.
inline constexpr std::size_t kMaxEncodedSettingsKeyLength = 200;

}  // namespace engine
