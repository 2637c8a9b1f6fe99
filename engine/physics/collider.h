#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/shape_description.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
class ColliderCore;
class Simulation;
}  // namespace physics_internal

// Base of the box, sphere and capsule colliders. A collider moves with the
// nearest enabled Rigidbody at or above its object; without one it is static
// and follows its object's transform. Queries filter by the collider's own
// object's layer; what it collides with follows its body's object's layer (a
// static collider's own). A body's friction and bounciness are those of its
// first collider. Field changes (sizes, centre, trigger flag, material) apply
// at the next step. Moving a collider under a different body (re-parenting)
// takes effect when it is next enabled.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0};  // in the object's space
  float friction = 0.6f;
  float bounciness = 0;
  float rollingFriction = 0;  // slows rolling; spheres roll forever without it or angular drag

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    v("friction", friction);
    v("bounciness", bounciness);
    v("rollingFriction", rollingFriction);
  }

  Collider();
  ~Collider() override;

  virtual ShapeDescription Describe() const = 0;

  // The body this collider moves with; null when static or not in the world.
  Rigidbody* AttachedRigidbody() const;
  // True while it takes part in the physics world (enabled on an active object).
  bool InWorld() const { return core_ != nullptr; }
  glm::vec3 WorldCenter() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class physics_internal::Simulation;
  friend class physics_internal::ColliderCore;
  std::unique_ptr<physics_internal::ColliderCore> core_;
};

}  // namespace engine
