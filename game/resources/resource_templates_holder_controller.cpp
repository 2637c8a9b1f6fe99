/*
 * Finds a dish template by tier and type, then takes a placed dish of it from the pools. Failures
 * come back as null, so callers check the result of both steps before using a dish.
 */
#include "game/resources/resource_templates_holder_controller.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/core/pool_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourceTemplatesHolderController);

BaseResource* ResourceTemplatesHolderController::GetConcreteResoure(ResourceTier tier, ResourceType type) const {
  return GetConcreteResoure(static_cast<int>(tier), type);
}

BaseResource* ResourceTemplatesHolderController::FindTemplate(int tier, ResourceType type) const {
  // Empty handles are skipped, and on duplicates the earliest entry in the list wins.
  for (const auto& h : resources) {
    BaseResource* t = h.Get();
    if (t && static_cast<int>(t->GetResourceTier()) == tier && t->GetResourceType() == type) return t;
  }
  return nullptr;
}

BaseResource* ResourceTemplatesHolderController::GetConcreteResoure(int tier, ResourceType type) const {
  if (BaseResource* found = FindTemplate(tier, type)) return found;
  // A number outside the enum, such as 5 for the tier above Fifth, is logged as digits, since
  // ResourceTierName would only say "Unknown".
  const std::string tierName =
      tier >= 0 && tier < ResourceTierCount ? ResourceTierName(static_cast<ResourceTier>(tier)) : std::to_string(tier);
  engine::Log::Error(std::string("DISHES: no dish template for tier ") + tierName + " of " + ResourceTypeName(type),
                     Object().Name());
  return nullptr;
}

BaseResource* FindDishTemplate(int tier, ResourceType type) {
  ResourceTemplatesHolderController* catalogue = ResourceTemplatesHolderController::Instance();
  return catalogue ? catalogue->GetConcreteResoure(tier, type) : nullptr;
}

BaseResource* TakeDish(const BaseResource& templ, const glm::vec3& position, const glm::quat& rotation) {
  PoolManager* pools = PoolManager::Instance();
  BaseResource* dish = pools ? pools->ReuseObject(templ, position, rotation) : nullptr;
  // This line is logged only when the pool manager exists but gave no dish; without a manager the
  // result is null and nothing is logged here.
  if (!dish && pools) engine::Log::Error("DISHES: no pool for the dish template " + templ.Object().Name());
  return dish;
}

}  // namespace game
