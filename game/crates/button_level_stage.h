#pragma once
#include "game/resources/resource_type.h"

namespace game {

// One tier of a crate button, as the designer sets it: the price of a crate
// at that tier and how many purchases raise the button to the next one.
struct ButtonlevelStage {
  ResourceTier TierRes = ResourceTier::First;
  int CountToLevel = 0;
  int Price = 0;

  template <class V>
  void Reflect(V& v) {
    v("TierRes", TierRes);
    v("CountToLevel", CountToLevel);
    v("Price", Price);
  }

  // The top tier never levels up. A count already past the goal (a retuned
  // table read with an old save) still levels up, or the button would stick.
  bool CheckCount(int count) const { return TierRes != ResourceTier::Fourth && count >= CountToLevel; }
};

}  // namespace game
