/*
 * Matches dishes against a goal by type and tier and counts those that fit. The return value tells
 * whether the goal is reached, while isRightResource tells whether the dish was of the asked kind,
 * so a fitting dish can give false and true.
 */
#include "game/progression/quest_goal.h"

#include "engine/platform/random.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_templates_holder_controller.h"

namespace game {

QuestGoal::QuestGoal(ResourceType type, ResourceTier tier, int32_t quantityOfResourcesNeded,
                     int32_t currentQuantityOfResources)
    : tier(tier),
      type(type),
      quantityOfResourcesNeded(quantityOfResourcesNeded),
      currentQuantityOfResources(currentQuantityOfResources) {}

QuestGoal::QuestGoal(ResourceType type, ResourceTier minTier)
    : tier(static_cast<ResourceTier>(engine::GameRandom().Range(static_cast<int>(minTier), ResourceTierCount))),
      type(type),
      quantityOfResourcesNeded(1) {}

bool QuestGoal::TryCompleteGoal(const BaseResource& dish, glm::vec3, bool& isRightResource,
                                const std::function<void()>& onCounted) {
  if (dish.type != type || dish.tier != tier) {
    isRightResource = false;
    return false;
  }
  isRightResource = true;
  if (currentQuantityOfResources == quantityOfResourcesNeded) return true;
  ++currentQuantityOfResources;
  // Called after the increment, so the callback sees the new count. With 3 needed, the third dish
  // makes 3 and returns true; a fourth returns true above, without a callback.
  if (onCounted) onCounted();
  return currentQuantityOfResources >= quantityOfResourcesNeded;
}

BaseResource* QuestGoal::GetNededResource() const { return FindDishTemplate(static_cast<int>(tier), type); }

}  // namespace game
