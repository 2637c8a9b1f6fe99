#pragma once
#include "engine/physics/physics_types.h"

namespace engine {

// Implemented by components that want to hear about their object's colliders
// (and, on the object of a Rigidbody, about the colliders of that body). The
// calls come after a fixed step, once per start or end of touching; a leave is
// also reported when the other side is disabled or destroyed.
class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
