#pragma once
#include <vector>

#include "engine/core/handle.h"

class btRigidBody;

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::physics_internal {

class BulletSpace;
class ColliderCore;
class RigidbodyCore;

// Keeps the Bullet world in step with the enabled colliders and bodies:
// which collider belongs to which body, what moved, what changed.
// Placement of new colliders waits for Flush, so that a whole scene (or a
// body with its colliders) is put together once.
class Simulation {
 public:
  explicit Simulation(BulletSpace& space) : space_(space) {}
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  void Register(Collider& collider);
  // Trigger overlaps of the collider must be ended first.
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  // Places colliders waiting for it, rebuilds bodies whose parts changed and
  // puts bodies added since the last step where their objects are now.
  void Flush();
  // Before a step: every change of placement, shape, layer and settings.
  void SyncBeforeStep();
  void Step(float delta);
  // Dynamic bodies reach their objects; triggers on them follow.
  void AfterStep();
  void ApplyGravity();

  const std::vector<ColliderCore*>& Triggers() const { return triggers_; }
  const std::vector<RigidbodyCore*>& Bodies() const { return bodies_; }

 private:
  // A body at rest with nothing about it changed leaves the walks before and
  // after each step, with its parts, until it changes: its object moves or
  // changes layer, a field of it or of a part is set, a part comes or goes,
  // or Bullet wakes it. A world of resting bodies then costs a step little
  // more than Bullet's own work.
  void Park(RigidbodyCore& body);
  void Unpark(RigidbodyCore& body);
  void UnparkWoken();
  bool CanPark(const RigidbodyCore& body) const;
  void Place(ColliderCore& core);
  void SyncCollider(ColliderCore& core, bool wakeOnChange);
  RigidbodyCore* BodyFor(const Collider& collider) const;
  void TrackTrigger(ColliderCore& core);
  void UntrackTrigger(ColliderCore& core);

  BulletSpace& space_;
  std::vector<ColliderCore*> colliders_;  // all but the parts of parked bodies
  std::vector<RigidbodyCore*> bodies_;
  std::vector<RigidbodyCore*> awake_;      // the bodies not parked
  std::vector<RigidbodyCore*> woken_;      // parked bodies that changed
  std::vector<btRigidBody*> awakeBodies_;  // the Bullet bodies of awake_, for the step
  std::vector<ColliderCore*> triggers_;
  std::vector<Handle<Collider>> toPlace_;
  std::vector<Handle<Collider>> freshColliders_;
  std::vector<Handle<Rigidbody>> freshBodies_;
};

}  // namespace engine::physics_internal
