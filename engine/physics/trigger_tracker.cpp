#include "engine/physics/trigger_tracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/body_owner.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/query_callbacks.h"

namespace engine::physics_internal {

void TriggerTracker::Update(btCollisionWorld& world, const std::vector<ColliderCore*>& triggers,
                            std::vector<TriggerChange>& changes) {
  for (auto& [key, pair] : pairs_) pair.touching = false;
  for (ColliderCore* trigger : triggers) Measure(world, *trigger, changes);
  for (const auto& [key, pair] : pairs_)
    if (!pair.touching) changes.push_back({key, false});
}

void TriggerTracker::Measure(btCollisionWorld& world, ColliderCore& trigger, std::vector<TriggerChange>& changes) {
  btGhostObject* ghost = btGhostObject::upcast(trigger.Standalone());
  if (!ghost) return;
  btAlignedObjectArray<btCollisionObject*>& overlapping = ghost->getOverlappingPairs();
  for (int i = 0; i < overlapping.size(); ++i) {
    // Overlapping bounds are not enough: the shapes must interpenetrate.
    TouchCollector inside(*ghost, 0);
    world.contactPairTest(ghost, overlapping[i], inside);
    for (ColliderCore* other : inside.touched) {
      const uint64_t key = PairKey(trigger.serial, other->serial);
      // Two triggers find each other twice; the key is the same both ways.
      auto [it, added] = pairs_.try_emplace(key, TriggerPair{&trigger, other});
      it->second.touching = true;
      if (added) changes.push_back({key, true});
    }
  }
}

std::optional<TriggerPair> TriggerTracker::Take(const TriggerChange& change) {
  auto it = pairs_.find(change.key);
  if (it == pairs_.end()) return std::nullopt;
  TriggerPair& pair = it->second;
  if (change.enter) {
    if (pair.entered || !pair.touching) return std::nullopt;
    pair.entered = true;
    return pair;
  }
  const TriggerPair left = pair;
  pairs_.erase(it);
  if (!left.entered) return std::nullopt;
  return left;
}

std::vector<TriggerPair> TriggerTracker::Drop(const ColliderCore& collider) {
  std::vector<TriggerPair> entered;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.trigger != &collider && it->second.other != &collider) {
      ++it;
      continue;
    }
    if (it->second.entered) entered.push_back(it->second);
    it = pairs_.erase(it);
  }
  return entered;
}

}  // namespace engine::physics_internal
