#pragma once
#include <memory>
#include <vector>

#include "engine/data/array.h"
#include "game/core/stage_tier.h"

namespace game {

struct PositionsForNPC;

// A seat's saved state; the seat holds the same object as the save table.
struct PositionState {
  bool isBuy = false;
  bool isOpenPos = true;

  template <class V>
  void Reflect(V& v) {
    v("isBuy", isBuy);
    v("isOpenPos", isOpenPos);
  }
};

struct RestarauntSave {
  using StateList = engine::Array<std::shared_ptr<PositionState>>;

  StageTier Tier = StageTier::FastFoodRestaurant;
  bool IsOpen = false;
  bool isAutoBuy = false;
  std::shared_ptr<StateList> States;  // null until the first seat purchase

  template <class V>
  void Reflect(V& v) {
    v("Tier", Tier);
    v("IsOpen", IsOpen);
    v("isAutoBuy", isAutoBuy);
    v("States", States);
  }
};

// The restaurant save table of the save document: which restaurants are open
// or automated, and their seats once one was bought. Records are found by
// tier, the first match winning; a record nobody asks for is kept as read.
struct SaveRestarauntData {
  std::vector<std::shared_ptr<RestarauntSave>> saveData;

  template <class V>
  void Reflect(V& v) {
    v("saveData", saveData);
  }

  // The restaurant's open state. The first restaurant is always open, and
  // asking creates its record.
  bool CheckSave(StageTier tier);
  // Appends a record for `tier` unless it has one, and then writes the document.
  void AddSave(StageTier tier, bool state);
  // The record keeps the seats' own state objects (not copies), in seat
  // order; then the document is written. Nothing without a record.
  void AddSaveState(StageTier tier, const engine::Array<PositionsForNPC>& state);
  RestarauntSave* GetSaveState(StageTier tier) const;
  RestarauntSave* GetSave(StageTier tier) const;
  // Sets the automation flag; written with the next save of the document.
  void UpdateSave(StageTier tier, bool state);
};

}  // namespace game
