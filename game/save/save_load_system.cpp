#include "game/save/save_load_system.h"

#include <ctime>
#include <utility>

#include "engine/core/host.h"
#include "engine/data/json.h"
#include "engine/platform/file_settings_store.h"
#include "engine/scene/component_types.h"
#include "game/save/restore_points.h"
#include "game/save/save_document_check.h"
#include "game/save/save_document_limits.h"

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
  engine::SettingsStore& store = engine::Host::Current().Settings();
  Data = std::make_unique<SaveLoadData>();
  const std::string problem = store.Problem(DataKey, engine::SettingKind::String);
  if (!problem.empty()) {
    RefuseUnusableSave(problem);
    return;
  }
  const std::string text = store.GetString(DataKey, "");
  if (text.empty()) return;
  auto read = std::make_unique<SaveLoadData>();
  if (!ReadDocument(text, *read)) return;
  Data = std::move(read);
  RestorePoints::Add(store, text);
}

// False when the text is no document (it is then kept aside). A document is
// brought into the game's range and its quietly dropped parts are told.
bool SaveLoadSystem::ReadDocument(const std::string& text, SaveLoadData& into) {
  std::string error;
  if (!ParseDocument(text, into, &error)) {
    KeepUnreadable(text, error);
    return false;
  }
  const std::string clamped = ClampSaveDocument(into);
  if (!clamped.empty()) engine::Log::Warning("SAVE: values out of the game's range were brought into it: " + clamped);
  for (const std::string& dropped : FindDroppedParts(text))
    engine::Log::Warning("SAVE: part of the save cannot be read (" + dropped +
                         "); earlier copies are kept as restore points (mergerow save list)");
  return true;
}

// A save that is there but cannot be read (no permission, a folder in its
// place) is not "no save": it is left as it is, the run starts from a new
// game, and the settings store refuses to write over it while it stays so.
void SaveLoadSystem::RefuseUnusableSave(const std::string& problem) {
  unusableSave_ = true;
  notice_ = "Progress is not saved: the save file cannot be used";
  engine::Log::Error("SAVE: the save cannot be used: " + problem +
                     "; it is kept as it is, and this game's progress is not saved while it stays so");
}

// An unreadable save is never written over: its text is kept under a key of
// its own before the game starts from a new document.
void SaveLoadSystem::KeepUnreadable(const std::string& text, const std::string& reason) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", std::localtime(&now));
  engine::SettingsStore& store = engine::Host::Current().Settings();
  std::string key = std::string("Data_unreadable_") + stamp;
  for (int n = 2; store.HasKey(key); ++n) key = std::string("Data_unreadable_") + stamp + "_" + std::to_string(n);
  if (!store.SetString(key, text)) {
    writeBlocked_ = true;
    engine::Log::Error("SAVE: the stored save cannot be read (" + reason +
                       ") and cannot be kept aside; saving is off for this run so that it is not lost");
    return;
  }
  backupKey_ = key;
  std::string where = "'" + key + "'";
  if (auto* files = dynamic_cast<engine::FileSettingsStore*>(&store))
    where = files->PathOf(key, engine::SettingKind::String).string();
  engine::Log::Warning("SAVE: the stored save cannot be read (" + reason + "); it was kept as " + where +
                       " and the game starts from a new save");
}

void SaveLoadSystem::Save() {
  if (batchDepth_ > 0) {
    if (batched_ == BatchedSave::None) batched_ = BatchedSave::ThroughWindow;
    return;
  }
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
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  const BatchedSave asked = std::exchange(batched_, BatchedSave::None);
  if (asked == BatchedSave::AtOnce) SaveData();
  if (asked == BatchedSave::ThroughWindow) Save();
}

SaveBatch::SaveBatch() : store_(SaveLoadSystem::Registration()) {
  if (SaveLoadSystem* store = store_.Get()) store->BeginBatch();
}

SaveBatch::~SaveBatch() {
  if (SaveLoadSystem* store = store_.Get()) store->EndBatch();
}

void SaveLoadSystem::SaveData() {
  if (!Data || writeBlocked_ || preparingWrite_) return;
  // Told once at start; tried again, quietly, until it has gone (a folder moved away).
  if (unusableSave_ && !engine::Host::Current().Settings().Problem(DataKey, engine::SettingKind::String).empty())
    return;
  preparingWrite_ = true;
  OnBeforeWrite.Raise();
  preparingWrite_ = false;
  const std::string text = WriteDocument(*Data);
  const bool stored = engine::Host::Current().Settings().SetString(DataKey, text);
  needSave = false;
  if (stored) {
    engine::Log::Debug("SAVE: written (" + std::to_string(text.size()) + " bytes)");
    notice_.clear();
    KeepRestorePoint(text);
    OnDocumentWritten.Raise(text.size());
  } else if (notice_.empty()) {
    notice_ = "Progress is not saved: the save file cannot be written";
  }
  StartRoutine(SaveTimer());
}

// One restore point every ten minutes of play, of a document that was just stored.
void SaveLoadSystem::KeepRestorePoint(const std::string& text) {
  const double now = engine::Host::Current().GetClock().Time();
  if (now - lastRestorePointAt_ < RestorePoints::PlaySecondsBetween) return;
  lastRestorePointAt_ = now;
  RestorePoints::Add(engine::Host::Current().Settings(), text);
}

engine::Routine SaveLoadSystem::SaveTimer() {
  delay = saveDelay;
  while (delay > 0) {
    co_await engine::NextFrame();
    delay -= engine::Host::Current().GetClock().DeltaTime();
  }
  delay = 0;
  if (needSave) SaveData();
}

SaveLoadData& SLS::Data() {
  SaveLoadSystem* store = SaveLoadSystem::Instance();
  if (store && store->Data) return *store->Data;
  static SaveLoadData fallback;
  return fallback;
}

void SLS::Save() {
  if (SaveLoadSystem* store = SaveLoadSystem::Instance()) store->ForceSave();
}

}  // namespace game
