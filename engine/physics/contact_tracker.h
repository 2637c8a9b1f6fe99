#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"

class btDispatcher;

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
class ContactTracker {
 public:
  // After a step: the pairs that touch now and did not before, ordered by
  // their objects' creation so that runs repeat.
  void Update(btDispatcher& dispatcher, std::vector<ContactStart>& started);
  size_t TouchingCount() const { return touching_.size(); }

 private:
  std::vector<uint64_t> touching_;  // sorted pair keys
  std::vector<uint64_t> keys_;
};

}  // namespace engine::physics_internal
