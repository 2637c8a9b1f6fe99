#pragma once
#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/data/array.h"
#include "game/crates/base_crate.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_type.h"

namespace game {

class CratePlatform;

// One order step of a dish type: a dish template and how many of the 100
// draw-table entries it fills. Percentages change at run time and are never
// saved; each scene load starts again from the designer values.
struct FoodWithPercent {
  engine::Handle<BaseResource> ResourceBase;
  int Percent = 0;

  template <class V>
  void Reflect(V& v) {
    v("ResourceBase", ResourceBase);
    v("Percent", Percent);
  }
};

// What a restaurant sells and orders of one dish type: its crate templates by
// tier and its order steps with their draw table.
class Food {
 public:
  static constexpr int TableSize = 100;

  // Runtime: step positions, one per entry; rebuilt on setup and tier changes.
  std::array<int, TableSize> Array{};
  ResourceType TypeResource = ResourceType::Burger;
  int percentMinus = 5;
  engine::Array<FoodWithPercent> ResourceFoodStep;
  std::vector<engine::Handle<BaseCrate>> FoodCrates;

  template <class V>
  void Reflect(V& v) {
    v("TypeResource", TypeResource);
    v("percentMinus", percentMinus);
    v("ResourceFoodStep", ResourceFoodStep);
    v("FoodCrates", FoodCrates);
  }

  // The crate template of that tier; crates stop at the fourth tier, so the
  // fifth asks for the fourth. Null (logged) when there is none.
  BaseCrate* GetFood(ResourceTier tier) const;
  // Writes each step's position (its dish tier − 1) Percent times from the
  // start, then shuffles all 100 entries.
  void SetNewArrayRandom();
  // Moves weight toward the step after every inner step of that tier; the
  // total stays the same. Then refills the table.
  void SwitchPercent(ResourceTier tier);
  // The dish a client orders; the platform's button of this type sets the
  // lowest tier. Null (logged) on broken designer data.
  BaseResource* GetRandomFood(const CratePlatform* restarauntPlatform) const;
  // The same with the lowest tier given: draws in the window minTier .. minTier + 2.
  BaseResource* DrawDish(ResourceTier minTier) const;

 private:
  BaseResource* StepDish(int position) const;
  BaseResource* FirstStepOfTier(int tier) const;
  int StepTier(int position) const;
  void Shuffle();
};

}  // namespace game
