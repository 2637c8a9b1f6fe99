#pragma once
#include <memory>
#include <string>

#include "game/core/scene_singleton.h"
#include "game/save/save_load_data.h"

namespace game {

// Owns the save document for the whole run: reads it when created and writes it
// back whole whenever the game asks. Changes that come through stored values are
// grouped by the save window: the first change after a quiet spell is written at
// once, the rest of the window's changes together when it closes.
class SaveLoadSystem : public SceneSingleton<SaveLoadSystem> {
 public:
  static constexpr const char* DataKey = "Data";

  // Designer value: length of the save window in seconds.
  float saveDelay = 1.0f;
  // Time left in the open window; 0 when none is open.
  float delay = 0;
  bool needSave = false;
  std::unique_ptr<SaveLoadData> Data;
  // Raised after each write with the length of the text written.
  engine::Event<size_t> OnDocumentWritten;
  // Raised just before the document is written, for the parts kept outside
  // it until then (the dishes on the board) to be brought up to date, so
  // each write holds one moment of the game. Saves asked for meanwhile are
  // part of this write.
  engine::Event<> OnBeforeWrite;

  // Through the save window (what every stored value calls). Inside a
  // SaveBatch, held until the batch ends.
  void Save();
  // Writes at once (inside a SaveBatch: when the batch ends).
  void ForceSave();
  // False while writing is refused because an unreadable save could not be kept aside.
  bool CanWrite() const { return !writeBlocked_; }
  // The settings-store key under which an unreadable save was kept, if any.
  const std::string& BackupKey() const { return backupKey_; }
  // What the player is told on screen while progress is not being saved;
  // empty while saving works.
  const std::string& Notice() const { return notice_; }

  template <class V>
  void Reflect(V& v) {
    v("saveDelay", saveDelay);
  }

  // Reads a document from text into a new default document; false and a reason when it cannot.
  static bool ParseDocument(const std::string& text, SaveLoadData& into, std::string* error);
  static std::string WriteDocument(const SaveLoadData& data);

 protected:
  void Register() override;

 private:
  void LoadData();
  bool ReadDocument(const std::string& text, SaveLoadData& into);
  void RefuseUnusableSave(const std::string& problem);
  void SaveData();
  void KeepRestorePoint(const std::string& text);
  engine::Routine SaveTimer();
  friend class SaveBatch;
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  void KeepUnreadable(const std::string& text, const std::string& reason);

  // What the open batches have been asked for: nothing, a save through the window, or a write at once.
  enum class BatchedSave { None, ThroughWindow, AtOnce };
  int batchDepth_ = 0;
  bool preparingWrite_ = false;
  BatchedSave batched_ = BatchedSave::None;
  bool writeBlocked_ = false;
  // The save was there but could not be used when the game started.
  bool unusableSave_ = false;
  std::string backupKey_;
  std::string notice_;
  // Game time of the last restore point kept by this run.
  double lastRestorePointAt_ = 0;
};

// Holds back the saves asked for while it lives and makes them one when it
// ends, so every change of one player action (a purchase's payment and its
// crate, a level's number and its XP) reaches the disk in the same write: a
// death between two writes cannot leave half an action saved. Batches nest;
// the outermost one writes. Outside any batch the store saves as it always has.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  engine::Handle<SaveLoadSystem> store_;
};

// The static way to the document and to an immediate write.
struct SLS {
  // The document of the store; a throw-away document when there is no store,
  // so that a missing store costs progress but never a crash.
  static SaveLoadData& Data();
  static void Save();
};

}  // namespace game
