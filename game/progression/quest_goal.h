#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "game/resources/resource_type.h"

namespace game {

class BaseResource;

// What one quest asks for: a number of dishes of one type and tier. The count
// lives only in memory; a reload starts it again from 0.
struct QuestGoal {
  ResourceTier tier = ResourceTier::First;
  ResourceType type = ResourceType::Burger;
  int32_t quantityOfResourcesNeded = 0;
  int32_t currentQuantityOfResources = 0;

  QuestGoal() = default;
  QuestGoal(ResourceType type, ResourceTier tier, int32_t quantityOfResourcesNeded, int32_t currentQuantityOfResources);
  // A trader's wish: one dish of `type`, its tier drawn from `minTier` up to the top tier.
  QuestGoal(ResourceType type, ResourceTier minTier);

  template <class V>
  void Reflect(V& v) {
    v("tier", tier);
    v("type", type);
    v("quantityOfResourcesNeded", quantityOfResourcesNeded);
    v("currentQuantityOfResources", currentQuantityOfResources);
  }

  // Counts `dish` when it is of the asked type and tier (`isRightResource`),
  // calling `onCounted` for each dish counted. True once the count is reached;
  // a goal already reached counts nothing more and still answers true.
  bool TryCompleteGoal(const BaseResource& dish, glm::vec3 craftPos, bool& isRightResource,
                       const std::function<void()>& onCounted);
  // The catalogue's template of the asked dish; null when it has none.
  BaseResource* GetNededResource() const;
  ResourceTier GetResourceTier() const { return tier; }
  ResourceType GetResourceType() const { return type; }
  int GetQuantityOfREsourcesNeded() const { return quantityOfResourcesNeded; }
  int GetcurrentQuantityOfResources() const { return currentQuantityOfResources; }
};

}  // namespace game
