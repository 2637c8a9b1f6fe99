#pragma once
#include <memory>
#include <vector>

#include "engine/data/array.h"
#include "game/core/stage_tier.h"

namespace game {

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
  StageTier Tier = StageTier::FastFoodRestaurant;
  bool IsOpen = false;
  bool isAutoBuy = false;
  std::shared_ptr<engine::Array<std::shared_ptr<PositionState>>> States;  // null until the first seat purchase

  template <class V>
  void Reflect(V& v) {
    v("Tier", Tier);
    v("IsOpen", IsOpen);
    v("isAutoBuy", isAutoBuy);
    v("States", States);
  }
};

// The restaurant save table of the save document.
struct SaveRestarauntData {
  std::vector<std::shared_ptr<RestarauntSave>> saveData;

  template <class V>
  void Reflect(V& v) {
    v("saveData", saveData);
  }
};

}  // namespace game
