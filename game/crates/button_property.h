#pragma once
#include "game/resources/resource_type.h"

namespace game {

// A crate button's state: the dish it sells, the tier it is at and how many
// crates it has sold at that tier. Shared by the button and the purchase table.
struct ButtonProperty {
  ResourceTier TierRes = ResourceTier::First;
  ResourceType TypeRes = ResourceType::Burger;
  int CountBuy = 0;

  template <class V>
  void Reflect(V& v) {
    v("TierRes", TierRes);
    v("TypeRes", TypeRes);
    v("CountBuy", CountBuy);
  }
};

}  // namespace game
