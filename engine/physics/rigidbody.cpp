/*
 * Turns calls on a body component into operations on the Bullet body behind it. The velocity,
 * force, move and sleep calls fetch the core through one of three helpers, which bring changed
 * fields up to date, so a call sees settings made a moment earlier. ReadCore serves plain queries,
 * ReadyCore also takes the body out of its resting shortcut, and PushableCore adds the checks for
 * velocities, forces and impulses. Without a core, queries return zero or false and moves go
 * straight to the transform.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_core.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Out of line: the core's type is only known here.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Ensure(Object().GetHost()).Register(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(Object().GetHost())) world->Unregister(*this);
}

void Rigidbody::OnWake() {
  if (core_) core_->Wake();
}

// Only leaves a note; the core compares and applies the fields later, so several setters in a row
// lead to one update. Without a core nothing is lost, because a new core reads the fields when it
// is built.
void Rigidbody::FieldsChanged() {
  if (core_) core_->NoteFieldsChanged();
}

// Field changes made since the last step count before anything is read or pushed.
physics_internal::RigidbodyCore* Rigidbody::ReadCore() const {
  if (!core_) return nullptr;
  core_->ApplySettings();
  return core_.get();
}

physics_internal::RigidbodyCore* Rigidbody::ReadyCore() const {
  if (core_) core_->NoteFieldsChanged();  // whatever is done through it, the next step looks again
  return ReadCore();
}

// The body to push, or null (and a log line) when pushing cannot work.
physics_internal::RigidbodyCore* Rigidbody::PushableCore(const glm::vec3& value, const char* what) const {
  // Fetched before the kinematic test, since fetching applies pending fields: SetKinematic(false)
  // followed directly by AddForce passes the check.
  physics_internal::RigidbodyCore* core = ReadyCore();
  if (!core) {
    Log::Warning(std::string("PHYSICS: ") + what + " ignored: the rigidbody is not in the physics world", Name());
  } else if (!Finite(value)) {
    Log::Warning(std::string("PHYSICS: ") + what + " ignored: the value is not a number", Name());
  } else if (!core->IsDynamic()) {
    Log::Warning(std::string("PHYSICS: ") + what + " ignored: the rigidbody is kinematic", Name());
  } else {
    return core;
  }
  return nullptr;
}

glm::vec3 Rigidbody::Velocity() const {
  const physics_internal::RigidbodyCore* core = ReadCore();
  return core ? ToGlm(core->Body().getLinearVelocity()) : glm::vec3(0);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  const physics_internal::RigidbodyCore* core = ReadCore();
  return core ? ToGlm(core->Body().getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (physics_internal::RigidbodyCore* core = PushableCore(velocity, "SetVelocity")) {
    // Setting a velocity does not wake a Bullet body by itself, and a sleeping one is not moved,
    // hence the activate call after the push.
    core->Body().setLinearVelocity(ToBt(velocity));
    core->Body().activate(true);
  }
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (physics_internal::RigidbodyCore* core = PushableCore(velocity, "SetAngularVelocity")) {
    core->Body().setAngularVelocity(ToBt(velocity));
    core->Body().activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (physics_internal::RigidbodyCore* core = PushableCore(force, "AddForce")) {
    core->Body().applyCentralForce(ToBt(force));
    core->Body().activate(true);
  }
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
  if (physics_internal::RigidbodyCore* core = PushableCore(impulse, "AddImpulse")) {
    // Bullet divides by the mass here: an impulse of 10 on a mass of 2 adds 5 units per second.
    core->Body().applyCentralImpulse(ToBt(impulse));
    core->Body().activate(true);
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!Finite(position)) {
    Log::Warning("PHYSICS: MovePosition ignored: the position is not a number", Name());
    return;
  }
  if (physics_internal::RigidbodyCore* core = ReadyCore()) {
    core->QueueMove(position, std::nullopt);
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  const float size = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
  // A length near zero leaves no direction to normalise, and QueueMove normalises what it is
  // given.
  if (!(std::isfinite(size) && size > 1e-6f)) {
    Log::Warning("PHYSICS: MoveRotation ignored: the rotation is not a valid quaternion", Name());
    return;
  }
  if (physics_internal::RigidbodyCore* core = ReadyCore()) {
    core->QueueMove(std::nullopt, rotation);
  } else {
    GetTransform().SetRotation(rotation);
  }
}

void Rigidbody::Sleep() {
  physics_internal::RigidbodyCore* core = ReadyCore();
  if (!core || !core->IsDynamic()) return;  // kinematic bodies never sleep
  // Zeroed first, so that a later wake does not resume the old motion.
  core->Body().setLinearVelocity(btVector3(0, 0, 0));
  core->Body().setAngularVelocity(btVector3(0, 0, 0));
  core->Body().setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (physics_internal::RigidbodyCore* core = ReadyCore(); core && core->IsDynamic()) core->Body().activate(true);
}

// A body that is slow but still counting down to sleep reports false, as Bullet calls it active
// until its state is really ISLAND_SLEEPING.
bool Rigidbody::IsSleeping() const {
  const physics_internal::RigidbodyCore* core = ReadCore();
  return core && core->IsDynamic() && !core->Body().isActive();
}

}  // namespace engine
