#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {
class Collider;
}

namespace engine::physics_internal {

// Two solid colliders that began touching in the last step, seen from `a`.
struct ContactStart {
  Handle<Collider> a, b;
  glm::vec3 point{0};
  glm::vec3 normalTowardsA{0};
  glm::vec3 velocityOfBRelativeToA{0};
};

// Remembers which pairs of Bullet objects touch, step to step, to report each
// start of touching once. Pairs asleep keep touching.
// One manifold that touches this step, keyed by its pair of bodies.
struct ManifoldTouch {
  uint64_t key;
  int order;  // the manifold's index: among a pair's manifolds the first one counts
  const btPersistentManifold* manifold;
  int point;  // the deepest touching point; −1 if none touches
};

class ContactTracker {
 public:
  // After a step: the pairs that touch now and did not before, ordered by
  // their objects' creation so that runs repeat.
  void Update(btDispatcher& dispatcher, std::vector<ContactStart>& started);
  // The same, when only these manifolds can have changed since the last
  // look (none went, and every pair with a body awake in the step has all its
  // manifolds here): pairs asleep keep what they had, without being read.
  void UpdateAmong(const std::vector<const btPersistentManifold*>& manifolds, std::vector<ContactStart>& started);
  size_t TouchingCount() const { return touching_.size(); }

 private:
  std::vector<uint64_t> touching_;  // sorted pair keys
  std::vector<uint64_t> keys_;
  std::vector<ManifoldTouch> scratch_;
  // The touching pairs' keys in manifold order, this step and the last.
  std::vector<uint64_t> order_;
  std::vector<uint64_t> lastOrder_;
  bool lastOrderHeld_ = false;  // lastOrder_ is the order of touching_
  std::vector<uint64_t> gone_;  // UpdateAmong: pairs that stopped touching
};

}  // namespace engine::physics_internal
