/*
 * Answers catalogue questions by narrowing the designer table first to a restaurant, then to a
 * dish type, and leaving the choice of crate or dish to Food. The lookups log a miss and return
 * null, which the callers pass on or treat as nothing to do. OnStart fills the draw tables; before
 * that they hold zeros, so a draw would name order step 0.
 */
#include "game/crates/crates_template_holder.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CratesTemplateHolder);

BaseResource* Restaraunt::GetRandomFood(const CratePlatform* restarauntPlatform) const {
  if (FoodList.empty()) {
    engine::Log::Error(std::string("CRATES: restaurant ") + StageTierName(TierRestaraunt) + " has no food to order");
    return nullptr;
  }
  // The upper bound has to be exclusive here, since size() itself is one past the last entry.
  const int pick = engine::GameRandom().Range(0, static_cast<int>(FoodList.size()));
  return FoodList[static_cast<size_t>(pick)].GetRandomFood(restarauntPlatform);
}

const Food* Restaraunt::FindFood(ResourceType type) const {
  for (const Food& food : FoodList)
    if (food.TypeResource == type) return &food;
  return nullptr;
}

Food* Restaraunt::FindFood(ResourceType type) {
  // The static_cast selects the const overload; without it this would call itself forever. Casting
  // const away is sound because this object is not const here.
  return const_cast<Food*>(static_cast<const Restaraunt*>(this)->FindFood(type));
}

void CratesTemplateHolder::OnStart() { SetRandomPercentForAllRestaraunt(); }

Restaraunt* CratesTemplateHolder::FindRestaraunt(StageTier tier) {
  for (Restaraunt& r : restaraunt)
    if (r.TierRestaraunt == tier) return &r;
  engine::Log::Error(std::string("CRATES: no restaurant ") + StageTierName(tier) + " in the crate catalogue", Name());
  return nullptr;
}

Food* CratesTemplateHolder::FindFood(StageTier tier, ResourceType type) {
  Restaraunt* r = FindRestaraunt(tier);
  if (!r) return nullptr;
  Food* food = r->FindFood(type);
  if (!food)
    engine::Log::Error(
        std::string("CRATES: restaurant ") + StageTierName(tier) + " has no food " + ResourceTypeName(type), Name());
  return food;
}

BaseCrate* CratesTemplateHolder::GetConcreteCrate(ResourceTier tier, StageTier worldTier, ResourceType type) {
  Food* food = FindFood(worldTier, type);
  return food ? food->GetFood(tier) : nullptr;
}

void CratesTemplateHolder::SwitchPercentToRestaraunt(StageTier tierRes, const ButtonProperty& prop) {
  // TypeRes selects the food and TierRes the order step whose neighbours change weight.
  if (Food* food = FindFood(tierRes, prop.TypeRes)) food->SwitchPercent(prop.TierRes);
}

BaseResource* CratesTemplateHolder::GetRandomDish(StageTier worldTier, const CratePlatform* restarauntPlatform) {
  Restaraunt* r = FindRestaraunt(worldTier);
  return r ? r->GetRandomFood(restarauntPlatform) : nullptr;
}

void CratesTemplateHolder::SetRandomPercentForAllRestaraunt() {
  for (Restaraunt& r : restaraunt)
    for (Food& food : r.FoodList) food.SetNewArrayRandom();
}

}  // namespace game
