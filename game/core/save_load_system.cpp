/*
 * Holds the save document in memory and writes it as JSON text to the settings store. Register
 * loads it; later requests arrive either through Save, which is limited by a time window, or
 * through ForceSave, which is not. An open batch holds both back until its outermost end, and
 * every route finishes in SaveData, which opens the next window.
 */
#include "game/core/save_load_system.h"

#include <ctime>
#include <utility>

#include "engine/core/host.h"
#include "engine/data/json.h"
#include "engine/platform/file_settings_store.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveLoadSystem);

void RequestSave() {
  if (SaveLoadSystem* store = SaveLoadSystem::Instance()) store->Save();
}

void SaveLoadSystem::Register() {
  SceneSingleton<SaveLoadSystem>::Register();
  LoadData();
}

bool SaveLoadSystem::ParseDocument(const std::string& text, SaveLoadData& into, std::string* error) {
  return engine::FromJson(text, into, error);
}

std::string SaveLoadSystem::WriteDocument(const SaveLoadData& data) { return engine::ToJson(data); }

void SaveLoadSystem::LoadData() {
  const std::string text = engine::Host::Current().Settings().GetString(DataKey, "");
  auto document = std::make_unique<SaveLoadData>();
  if (!text.empty()) {
    // Parsing goes into a separate document, so a failure halfway leaves the fresh default one
    // untouched.
    auto read = std::make_unique<SaveLoadData>();
    std::string error;
    if (ParseDocument(text, *read, &error)) {
      document = std::move(read);
    } else {
      KeepUnreadable(text, error);
    }
  }
  Data = std::move(document);
}

// An unreadable save is never written over: its text is kept under a key of
// its own before the game starts from a new document.
void SaveLoadSystem::KeepUnreadable(const std::string& text, const std::string& reason) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", std::localtime(&now));
  engine::SettingsStore& store = engine::Host::Current().Settings();
  std::string key = std::string("Data_unreadable_") + stamp;
  // Two failures within the same second get different keys: the first ends in the stamp, the next
  // in the stamp plus "_2".
  for (int n = 2; store.HasKey(key); ++n) key = std::string("Data_unreadable_") + stamp + "_" + std::to_string(n);
  if (!store.SetString(key, text)) {
    // SaveData checks this flag, so forced and delayed saves alike leave the stored text alone.
    writeBlocked_ = true;
    engine::Log::Error("SAVE: the stored save cannot be read (" + reason +
                       ") and cannot be kept aside; saving is off for this run so that it is not lost");
    return;
  }
  backupKey_ = key;
  std::string where = "'" + key + "'";
  if (auto* files = dynamic_cast<engine::FileSettingsStore*>(&store)) where = files->PathOf(key, engine::SettingKind::String).string();
  engine::Log::Warning("SAVE: the stored save cannot be read (" + reason + "); it was kept as " + where +
                       " and the game starts from a new save");
}

void SaveLoadSystem::Save() {
  if (batchDepth_ > 0) {
    // Records the weaker request only when none is pending, so an earlier ForceSave in the batch
    // keeps its priority.
    if (batched_ == BatchedSave::None) batched_ = BatchedSave::ThroughWindow;
    return;
  }
  // Inside the window the request is only noted. With a saveDelay of 2, a write at 0 s followed by
  // requests at 0.5 s and 1 s gives one further write at about 2 s, holding both changes.
  if (delay > 0) {
    needSave = true;
    return;
  }
  SaveData();
}

void SaveLoadSystem::ForceSave() {
  if (batchDepth_ > 0) {
    batched_ = BatchedSave::AtOnce;
    return;
  }
  SaveData();
}

void SaveLoadSystem::EndBatch() {
  // Only the outermost end goes on: from depth 2 the first call leaves 1 and returns, the second
  // reaches 0 and saves.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  const BatchedSave asked = std::exchange(batched_, BatchedSave::None);
  if (asked == BatchedSave::AtOnce) SaveData();
  if (asked == BatchedSave::ThroughWindow) Save();
}

// Registration neither searches nor logs, so a batch opened without a store simply does nothing.
SaveBatch::SaveBatch() : store_(SaveLoadSystem::Registration()) {
  if (SaveLoadSystem* store = store_.Get()) store->BeginBatch();
}

SaveBatch::~SaveBatch() {
  if (SaveLoadSystem* store = store_.Get()) store->EndBatch();
}

void SaveLoadSystem::SaveData() {
  if (!Data || writeBlocked_) return;
  const std::string text = WriteDocument(*Data);
  const bool stored = engine::Host::Current().Settings().SetString(DataKey, text);
  needSave = false;
  if (stored) {
    engine::Log::Debug("SAVE: written (" + std::to_string(text.size()) + " bytes)");
    OnDocumentWritten.Raise(text.size());
  }
  StartRoutine(SaveTimer());
}

engine::Routine SaveLoadSystem::SaveTimer() {
  delay = saveDelay;
  while (delay > 0) {
    co_await engine::NextFrame();
    delay -= engine::Host::Current().GetClock().DeltaTime();
  }
  delay = 0;
  // This write starts another timer, so requests that keep coming are still spaced by the delay.
  if (needSave) SaveData();
}

SaveLoadData& SLS::Data() {
  SaveLoadSystem* store = SaveLoadSystem::Instance();
  if (store && store->Data) return *store->Data;
  // Callers always get a usable document. Edits to this one last between calls but are not
  // written, since SaveData writes only the store's own Data.
  static SaveLoadData fallback;
  return fallback;
}

// Takes the immediate route, unlike RequestSave, which goes through the window.
void SLS::Save() {
  if (SaveLoadSystem* store = SaveLoadSystem::Instance()) store->ForceSave();
}

}  // namespace game
