/*
 * Turns order percentages into a table of 100 step positions and draws dishes from it, so a step's
 * chance is its share of the entries. SwitchPercent edits the percentages and must refill the
 * table for the change to show. GetRandomFood asks the platform for the lowest tier, and DrawDish
 * then moves results outside the tier window back into it.
 */
#include "game/crates/food.h"

#include <string>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/crates/crate_platform.h"

namespace game {

namespace {

std::string Describe(ResourceType type) { return std::string("food ") + ResourceTypeName(type); }

}  // namespace

BaseCrate* Food::GetFood(ResourceTier tier) const {
  const ResourceTier wanted = tier == ResourceTier::Fifth ? ResourceTier::Fourth : tier;
  // Unset handles are passed over, and the first template of the wanted tier wins.
  for (const auto& crate : FoodCrates) {
    if (BaseCrate* c = crate.Get(); c && c->GetTier() == wanted) return c;
  }
  engine::Log::Error(std::string("CRATES: ") + Describe(TypeResource) + " has no crate template of tier " +
                     ResourceTierName(wanted));
  return nullptr;
}

int Food::StepTier(int position) const {
  const BaseResource* dish = ResourceFoodStep[static_cast<size_t>(position)].ResourceBase.Get();
  // The caller must pass a valid position. The result -1 marks a step without a dish.
  return dish ? static_cast<int>(dish->tier) : -1;
}

void Food::SetNewArrayRandom() {
  size_t p = 0;
  for (size_t i = 0; i < ResourceFoodStep.size() && p < Array.size(); ++i) {
    const int percent = ResourceFoodStep[i].Percent;
    // SwitchPercent can push a percentage to zero or below; such a step gets no entries.
    if (percent <= 0) continue;
    const int tier = StepTier(static_cast<int>(i));
    if (tier < 0) {
      engine::Log::Error("CRATES: " + Describe(TypeResource) + ": order step " + std::to_string(i) +
                         " has no dish; it is left out");
      continue;
    }
    // The entry is the tier value minus one, not i, so steps must be listed in tier order: tier
    // value 3 writes 2, which StepDish reads as step 2. The table size caps the fill: with 60 and
    // 50, the second step gets only 40 entries.
    for (int k = 0; k < percent && p < Array.size(); ++k) Array[p++] = tier - 1;
  }
  Shuffle();
}

void Food::Shuffle() {
  engine::Random& random = engine::GameRandom();
  // Each entry swaps with one at or below it, itself included, hence the bound i + 1.
  for (int i = TableSize - 1; i > 0; --i)
    std::swap(Array[static_cast<size_t>(i)], Array[static_cast<size_t>(random.Range(0, i + 1))]);
}

void Food::SwitchPercent(ResourceTier tier) {
  const int n = static_cast<int>(ResourceFoodStep.size());
  const int m = percentMinus;
  // The first and last steps are left out because a match changes both neighbours. With
  // percentMinus 5 and percentages 60, 30, 10, a match on the middle step gives 50, 25, 25.
  for (int i = 1; i + 1 < n; ++i) {
    if (StepTier(i) != static_cast<int>(tier)) continue;
    ResourceFoodStep[static_cast<size_t>(i)].Percent -= m;
    ResourceFoodStep[static_cast<size_t>(i - 1)].Percent -= 2 * m;
    ResourceFoodStep[static_cast<size_t>(i + 1)].Percent += 3 * m;
  }
  SetNewArrayRandom();
}

BaseResource* Food::StepDish(int position) const {
  // Table entries come from dish tiers, so one can exceed the number of steps.
  if (position < 0 || position >= static_cast<int>(ResourceFoodStep.size())) {
    engine::Log::Error("CRATES: " + Describe(TypeResource) + ": the draw named order step " + std::to_string(position) +
                       ", which does not exist");
    return nullptr;
  }
  BaseResource* dish = ResourceFoodStep[static_cast<size_t>(position)].ResourceBase.Get();
  if (!dish)
    engine::Log::Error("CRATES: " + Describe(TypeResource) + ": order step " + std::to_string(position) +
                       " has no dish");
  return dish;
}

BaseResource* Food::FirstStepOfTier(int tier) const {
  for (int i = 0; i < static_cast<int>(ResourceFoodStep.size()); ++i)
    if (StepTier(i) == tier) return ResourceFoodStep[static_cast<size_t>(i)].ResourceBase.Get();
  engine::Log::Error("CRATES: " + Describe(TypeResource) + " has no order step of tier index " + std::to_string(tier));
  return nullptr;
}

BaseResource* Food::DrawDish(ResourceTier minTier) const {
  if (ResourceFoodStep.empty()) {
    engine::Log::Error("CRATES: " + Describe(TypeResource) + " has no order steps");
    return nullptr;
  }
  const int v = Array[static_cast<size_t>(engine::GameRandom().Range(0, TableSize))];
  BaseResource* dish = StepDish(v);
  if (!dish) return nullptr;
  const int drawn = static_cast<int>(dish->tier);
  const int lowest = static_cast<int>(minTier);
  // With a lowest tier value of 2, a drawn 1 becomes 2, draws of 2 to 4 stay, and 5 becomes 3.
  if (drawn < lowest) return FirstStepOfTier(lowest);
  if (drawn > lowest + 2) return FirstStepOfTier(lowest + 1);
  return dish;
}

BaseResource* Food::GetRandomFood(const CratePlatform* restarauntPlatform) const {
  ResourceTier minTier = ResourceTier::First;
  if (restarauntPlatform) {
    minTier = restarauntPlatform->GetMinTierFromButton(TypeResource);
  } else {
    engine::Log::Warning("CRATES: an order for " + Describe(TypeResource) +
                         " came without the restaurant's platform; orders start at the first tier");
  }
  return DrawDish(minTier);
}

}  // namespace game
