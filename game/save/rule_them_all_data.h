/*
 * Defines the saved form of the restaurant world: its progress values, the dishes lying in it and
 * its quests. Each struct hands its fields to a visitor through Reflect, under the key names used
 * in the document. Dishes keep position and rotation as plain number arrays, and the accessors
 * turn these back into glm types.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/data/array.h"
#include "game/core/stage_tier.h"
#include "game/core/stored_value.h"
#include "game/resources/resource_type.h"

namespace game {

// One dish lying in the world.
struct ResourceSaveEntity {
  engine::Array<float> position;  // x, y, z
  engine::Array<float> rotation;  // quaternion x, y, z, w
  ResourceTier tier = ResourceTier::First;
  ResourceType type = ResourceType::Burger;
  StageTier stagePosition = StageTier::FastFoodRestaurant;
  // Extra units the dish carried; saves written before it existed read 0.
  int resoucesAlredyMergedWith = 0;

  ResourceSaveEntity() = default;
  // Flattens the vector and quaternion into the order the accessors expect. The glm::quat
  // constructor takes w first, so Rotation passes rotation[3] ahead of the other three.
  ResourceSaveEntity(glm::vec3 p, glm::quat r, ResourceTier t, ResourceType ty, StageTier stage, int extraUnits = 0)
      : position({p.x, p.y, p.z}),
        rotation({r.x, r.y, r.z, r.w}),
        tier(t),
        type(ty),
        stagePosition(stage),
        resoucesAlredyMergedWith(extraUnits) {}

  // Missing numbers become 0, so a stored {1, 2} reads as (1, 2, 0).
  glm::vec3 Position() const;
  // Fewer than four numbers give the identity rotation, not a partly filled quaternion.
  glm::quat Rotation() const;

  template <class V>
  void Reflect(V& v) {
    // These strings are the document's keys, odd spellings included; changing one stops it
    // matching saves already written.
    v("position", position);
    v("rotation", rotation);
    v("tier", tier);
    v("type", type);
    v("stagePosition", stagePosition);
    v("resoucesAlredyMergedWith", resoucesAlredyMergedWith);
  }
};

struct QuestSaveEntity {
  ResourceTier tier = ResourceTier::First;
  ResourceType type = ResourceType::Burger;
  int quantityOfResourcesNeded = 0;
  int currentQuantityOfResources = 0;

  // Declaring the constructor below suppresses the implicit default one, so it is requested here.
  QuestSaveEntity() = default;
  QuestSaveEntity(ResourceTier t, ResourceType ty, int needed, int current)
      : tier(t), type(ty), quantityOfResourcesNeded(needed), currentQuantityOfResources(current) {}

  template <class V>
  void Reflect(V& v) {
    v("tier", tier);
    v("type", type);
    v("quantityOfResourcesNeded", quantityOfResourcesNeded);
    v("currentQuantityOfResources", currentQuantityOfResources);
  }
};

// Progress of the restaurant world. Field order is the document's key order.
struct RuleThemAllData {
  StoredValue<int> currentStage{0};
  StoredValue<int> currentQuest{0};
  StoredValue<int> currentProgress{0};
  // Levels start at 1, unlike the other counters here, which start at 0.
  StoredValue<int> playerLevel{1};
  std::shared_ptr<StoredValue<int>> xpToReachNextLevel;  // never created: written as null
  StoredValue<int> playerXp{0};
  StoredValue<bool> isNewbie{true};
  // A new save starts with five entries, all true.
  StoredValue<engine::Array<bool>> crates{engine::Array<bool>{true, true, true, true, true}};
  StoredValue<float> playerPositon{-15.5f};
  StoredValue<std::vector<ResourceSaveEntity>> resources;
  StoredValue<std::vector<QuestSaveEntity>> quests;
  StoredValue<ResourceTier> currentPlatformTier{ResourceTier::First};
  StoredValue<StageTier> currentWorldTier{StageTier::FastFoodRestaurant};

  template <class V>
  void Reflect(V& v) {
    // The visitor sees just what is listed here, so a new field needs its own line as well as a
    // declaration.
    v("currentStage", currentStage);
    v("currentQuest", currentQuest);
    v("currentProgress", currentProgress);
    v("playerLevel", playerLevel);
    v("xpToReachNextLevel", xpToReachNextLevel);
    v("playerXp", playerXp);
    v("isNewbie", isNewbie);
    v("crates", crates);
    v("playerPositon", playerPositon);
    v("resources", resources);
    v("quests", quests);
    v("currentPlatformTier", currentPlatformTier);
    v("currentWorldTier", currentWorldTier);
  }
};

}  // namespace game
