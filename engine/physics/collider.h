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
  // Designer values. Setters note the change, so the collider of a resting
  // body is looked at again only when something about it changed.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool value) { Change(isTrigger_, value); }
  const glm::vec3& Center() const { return center_; }  // in the object's space
  void SetCenter(const glm::vec3& value) { Change(center_, value); }
  float Friction() const { return friction_; }
  void SetFriction(float value) { Change(friction_, value); }
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float value) { Change(bounciness_, value); }
  // Slows rolling; spheres roll forever without it or angular drag.
  float RollingFriction() const { return rollingFriction_; }
  void SetRollingFriction(float value) { Change(rollingFriction_, value); }

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
    v("friction", friction_);
    v("bounciness", bounciness_);
    v("rollingFriction", rollingFriction_);
  }
  // Values were written past the setters (scene files, prefab copies).
  void FieldsChanged();

  Collider();
  ~Collider() override;

  virtual ShapeDescription Describe() const = 0;

  // The body this collider moves with; null when static or not in the world.
  Rigidbody* AttachedRigidbody() const;
  // True while it takes part in the physics world (enabled on an active object).
  bool InWorld() const { return core_ != nullptr; }
  glm::vec3 WorldCenter() const;

 protected:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;  // set again every frame by some callers: no change to look at
    field = value;
    FieldsChanged();
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class physics_internal::Simulation;
  friend class physics_internal::ColliderCore;
  bool isTrigger_ = false;
  glm::vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  float rollingFriction_ = 0;
  std::unique_ptr<physics_internal::ColliderCore> core_;
};

}  // namespace engine
