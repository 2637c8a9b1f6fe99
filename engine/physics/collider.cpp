/*
 * Connects a collider component to its host's physics world: enabling registers it, disabling
 * unregisters it. Its core holds the physics side, and the code here copes with having none.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_core.h"

namespace engine {

// Out of line: the core's type is only known here.
Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
  const physics_internal::RigidbodyCore* body = core_ ? core_->AttachedBody() : nullptr;
  return body ? &body->Owner() : nullptr;
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center_); }

void Collider::FieldsChanged() {
  if (core_) core_->NoteFieldsChanged();
}

void Collider::OnEnable() { PhysicsWorld::Ensure(Object().GetHost()).Register(*this); }

void Collider::OnDisable() {
  // Disabling asks with Find, not Ensure, and does nothing when that gives no world.
  if (PhysicsWorld* world = PhysicsWorld::Find(Object().GetHost())) world->Unregister(*this);
}

}  // namespace engine
