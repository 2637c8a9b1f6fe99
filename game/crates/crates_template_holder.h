#pragma once
#include <string>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"
#include "game/crates/button_property.h"
#include "game/crates/food.h"

namespace game {

class CratePlatform;

// What one restaurant world sells and orders, one entry per dish type.
struct Restaraunt {
  std::string Name;  // for designers only
  StageTier TierRestaraunt = StageTier::FastFoodRestaurant;
  std::vector<Food> FoodList;

  template <class V>
  void Reflect(V& v) {
    v("Name", Name);
    v("TierRestaraunt", TierRestaraunt);
    v("FoodList", FoodList);
  }

  // A dish type chosen uniformly, then its order draw.
  BaseResource* GetRandomFood(const CratePlatform* restarauntPlatform) const;
  // The first entry of that type; null when there is none.
  Food* FindFood(ResourceType type);
  const Food* FindFood(ResourceType type) const;
};

// The designers' table of crates and orders per restaurant. Answers which
// crate a platform button creates and which dish a client orders, and shifts
// the order percentages as the buttons of a dish type gain tiers.
class CratesTemplateHolder : public SceneSingleton<CratesTemplateHolder> {
 public:
  std::vector<Restaraunt> restaraunt;

  template <class V>
  void Reflect(V& v) {
    v("restaraunt", restaraunt);
  }

  // Null (logged) when the restaurant, its food or the crate tier is missing.
  BaseCrate* GetConcreteCrate(ResourceTier tier, StageTier worldTier, ResourceType type);
  void SwitchPercentToRestaraunt(StageTier tierRes, const ButtonProperty& prop);
  // The order of a client of that restaurant; `restarauntPlatform` is that
  // restaurant's crate platform (its buttons set the lowest tier ordered).
  BaseResource* GetRandomDish(StageTier worldTier, const CratePlatform* restarauntPlatform);
  void SetRandomPercentForAllRestaraunt();

  // Null (logged) when there is none.
  Restaraunt* FindRestaraunt(StageTier tier);
  Food* FindFood(StageTier tier, ResourceType type);

 protected:
  void OnStart() override;
};

}  // namespace game
