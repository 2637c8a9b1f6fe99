#pragma once
#include <functional>

#include "game/core/stage_tier.h"
#include "game/resources/resource_type.h"

namespace game {

class CrateButton;
struct ButtonlevelStage;

// A crate button's state: the dish it sells, the tier it is at and how many
// crates it has sold at that tier. Shared by the button and the purchase table.
struct ButtonProperty {
  // Crate buttons go no higher than this tier.
  static constexpr ResourceTier TopTier = ResourceTier::Fourth;

  ResourceTier TierRes = ResourceTier::First;
  ResourceType TypeRes = ResourceType::Burger;
  int CountBuy = 0;

  template <class V>
  void Reflect(V& v) {
    v("TierRes", TierRes);
    v("TypeRes", TypeRes);
    v("CountBuy", CountBuy);
  }

  // Moves the button up one tier (never past TopTier): LevelUp(button) first,
  // then the tier, a fresh count, the restaurant's order shift and analytics.
  void AddTier(const std::function<void(CrateButton&)>& LevelUp, CrateButton& button, StageTier tierStage);
  void UpdateButton(CrateButton& button, const ButtonlevelStage& buttonProp) const;
};

}  // namespace game
