#include "engine/physics/trigger_tracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/body_owner.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/query_callbacks.h"

namespace engine::physics_internal {
namespace {

// Zero only for an object outside any broadphase: Bullet numbers proxies from one.
uint64_t TestKey(const btCollisionObject& trigger, const btCollisionObject& other) {
  const btBroadphaseProxy* a = trigger.getBroadphaseHandle();
  const btBroadphaseProxy* b = other.getBroadphaseHandle();
  if (!a || !b) return 0;
  return (uint64_t{static_cast<uint32_t>(a->getUid())} << 32) | static_cast<uint32_t>(b->getUid());
}

// The placement and shape a test was made for still hold. A shape is only
// ever swapped with its object out of the world and back (a new broadphase
// id), so the shape compared here is a second line of defence; poses are
// compared as they are, since the solver moves bodies without telling.
bool StillHolds(const TouchTest& test, const btCollisionObject& trigger, const btCollisionObject& other) {
  return test.triggerShape == trigger.getCollisionShape() && test.otherShape == other.getCollisionShape() &&
         test.triggerPose == trigger.getWorldTransform() && test.otherPose == other.getWorldTransform();
}

}  // namespace

void TriggerTracker::Update(btCollisionWorld& world, const std::vector<ColliderCore*>& triggers,
                            std::vector<TriggerChange>& changes) {
  for (auto& [key, pair] : pairs_) pair.touching = false;
  for (ColliderCore* trigger : triggers) Measure(world, *trigger, changes);
  for (const auto& [key, pair] : pairs_)
    if (!pair.touching) changes.push_back({key, false});
  ForgetUnseenTests();
}

void TriggerTracker::Measure(btCollisionWorld& world, ColliderCore& trigger, std::vector<TriggerChange>& changes) {
  btGhostObject* ghost = btGhostObject::upcast(trigger.Standalone());
  if (!ghost) return;
  btAlignedObjectArray<btCollisionObject*>& overlapping = ghost->getOverlappingPairs();
  for (int i = 0; i < overlapping.size(); ++i) {
    // Overlapping bounds are not enough: the shapes must interpenetrate.
    for (ColliderCore* other : Touched(world, *ghost, *overlapping[i])) {
      const uint64_t key = PairKey(trigger.serial, other->serial);
      // Two triggers find each other twice; the key is the same both ways.
      auto [it, added] = pairs_.try_emplace(key, TriggerPair{&trigger, other});
      it->second.touching = true;
      if (added) changes.push_back({key, true});
    }
  }
}

const std::vector<ColliderCore*>& TriggerTracker::Touched(btCollisionWorld& world, btGhostObject& ghost,
                                                          btCollisionObject& other) {
  const uint64_t key = TestKey(ghost, other);
  if (key == 0) {
    // Not in a broadphase (cannot happen for an overlap): tested, not kept.
    TouchCollector inside(ghost, 0);
    world.contactPairTest(&ghost, &other, inside);
    uncached_ = std::move(inside.touched);
    return uncached_;
  }
  TouchTest& test = tests_[key];
  test.seen = true;
  if (test.measured && StillHolds(test, ghost, other)) return test.touched;
  TouchCollector inside(ghost, 0);
  world.contactPairTest(&ghost, &other, inside);
  test.triggerPose = ghost.getWorldTransform();
  test.otherPose = other.getWorldTransform();
  test.triggerShape = ghost.getCollisionShape();
  test.otherShape = other.getCollisionShape();
  test.touched = std::move(inside.touched);
  test.measured = true;
  return test.touched;
}

// Tests of pairs no longer overlapping go: an object that comes back is
// tested afresh (it has a new broadphase id by then anyway).
void TriggerTracker::ForgetUnseenTests() {
  for (auto it = tests_.begin(); it != tests_.end();) {
    if (!it->second.seen) {
      it = tests_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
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
