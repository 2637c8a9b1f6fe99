#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

class btCollisionWorld;
class btGhostObject;

namespace engine::physics_internal {

class ColliderCore;

struct TriggerPair {
  ColliderCore* trigger = nullptr;
  ColliderCore* other = nullptr;
  bool entered = false;   // its enter has been reported
  bool touching = false;  // as of the last update
};

// A change to report; checked again when its turn comes (see Take).
struct TriggerChange {
  uint64_t key = 0;
  bool enter = false;
};

// What one contact test between a trigger and an overlapping object found,
// and the placement and shapes it found it for. While neither side moves nor
// changes shape the test would find the same, so it is not run again: resting
// dishes inside a sell box cost nothing step after step.
struct TouchTest {
  btTransform triggerPose;
  btTransform otherPose;
  const btCollisionShape* triggerShape = nullptr;
  const btCollisionShape* otherShape = nullptr;
  std::vector<ColliderCore*> touched;
  bool measured = false;
  bool seen = false;  // overlapping in the current update
};

// Which colliders are inside which triggers, measured exactly after each step
// (a contact test per broadphase overlap, penetration below zero). The pairs
// are the one truth: a change is reported only if its pair still agrees when
// it is delivered, so enter and leave come once each, in that order, however
// the listeners disable or destroy things in between.
class TriggerTracker {
 public:
  void Update(btCollisionWorld& world, const std::vector<ColliderCore*>& triggers, std::vector<TriggerChange>& changes);
  // The pair to report for `change`, or nothing when it no longer applies.
  // An enter marks the pair entered; a leave removes it.
  std::optional<TriggerPair> Take(const TriggerChange& change);
  // A collider leaves the world: every pair it is in goes; the entered ones
  // are returned so that their leave can be reported.
  std::vector<TriggerPair> Drop(const ColliderCore& collider);
  size_t Count() const { return pairs_.size(); }

 private:
  void Measure(btCollisionWorld& world, ColliderCore& trigger, std::vector<TriggerChange>& changes);
  const std::vector<ColliderCore*>& Touched(btCollisionWorld& world, btGhostObject& ghost, btCollisionObject& other);
  void ForgetUnseenTests();

  std::map<uint64_t, TriggerPair> pairs_;  // by pair key: ordered, so runs repeat
  // By the two Bullet objects' broadphase ids, which are new each time an
  // object enters the world, so a test is never taken for another object's.
  std::unordered_map<uint64_t, TouchTest> tests_;
  std::vector<ColliderCore*> uncached_;
};

}  // namespace engine::physics_internal
