#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class btCollisionWorld;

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

  std::map<uint64_t, TriggerPair> pairs_;  // by pair key: ordered, so runs repeat
};

}  // namespace engine::physics_internal
