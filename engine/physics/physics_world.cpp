/*
 * Runs the physics step and tells listeners what began or stopped touching. Simulate syncs and
 * steps the simulation, then lets the contact and trigger trackers fill two lists of events in the
 * shared state, which DeliverEvents empties. Listeners may destroy things as they are called, so
 * events travel as handles that are looked up again before use. A collider that leaves the world
 * has its trigger exits sent at once, outside the step. Changes to the settings are applied to
 * what is already in the world.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/core/host.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/component_calls.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/check.h"
#include "engine/platform/log.h"

namespace engine {

using physics_internal::AppendImplementers;
using physics_internal::CallEach;

namespace {

// The layer matrix wraps numbers out of range, so layer 32 would silently act as layer 0 without
// this test.
bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// A collider's listeners: on its object, and on its body's object when that is another.
std::vector<Handle<Component>> ListenersOf(const Collider& collider) {
  std::vector<Handle<Component>> out;
  AppendImplementers<ICollisionListener>(collider.Object(), out);
  // With the body on the collider's own object, a second append would call the same listeners
  // twice.
  if (const Rigidbody* body = collider.AttachedRigidbody(); body && &body->Object() != &collider.Object())
    AppendImplementers<ICollisionListener>(body->Object(), out);
  return out;
}

// `other` is checked before each call: a listener may destroy it on the spot.
void TellTrigger(const Handle<Collider>& self, const Handle<Collider>& other, bool enter) {
  // Only the listener list needs `self`, so it is looked up once, while `other` is looked up for
  // each call.
  const Collider* s = self.Get();
  if (!s) return;
  CallEach<ICollisionListener>(ListenersOf(*s), [&other, enter](ICollisionListener& listener) {
    Collider* o = other.Get();
    if (!o) return;
    if (enter) {
      listener.OnTriggerEnter(*o);
    } else {
      listener.OnTriggerExit(*o);
    }
  });
}

// The Collision is built anew for each listener, so its rigidbody is the one attached at that
// moment, even if an earlier listener changed it.
void TellCollision(const Handle<Collider>& self, const Handle<Collider>& other, const glm::vec3& point,
                   const glm::vec3& normal, const glm::vec3& relativeVelocity) {
  const Collider* s = self.Get();
  if (!s) return;
  CallEach<ICollisionListener>(ListenersOf(*s), [&](ICollisionListener& listener) {
    Collider* o = other.Get();
    if (!o) return;
    Collision collision;
    collision.collider = o;
    collision.rigidbody = o->AttachedRigidbody();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relativeVelocity;
    listener.OnCollisionEnter(collision);
  });
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
// Defaulted here because the unique_ptr needs the full State type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Ensure(Host& host) {
  if (PhysicsWorld* existing = host.GetSystem<PhysicsWorld>()) return *existing;
  return host.AddSystem<PhysicsWorld>();
}

// Adds nothing, unlike Ensure: the result is null when the host has no physics yet.
PhysicsWorld* PhysicsWorld::Find(const Host& host) { return host.GetSystem<PhysicsWorld>(); }

PhysicsWorld& Physics() { return PhysicsWorld::Ensure(Host::Current()); }

void PhysicsWorld::OnFixedStep(Host&, float fixedDelta) { Simulate(fixedDelta); }

void PhysicsWorld::Simulate(float delta) {
  State& s = *state_;
  // The flag stays set while events are delivered, so a listener that calls Simulate trips this.
  ENGINE_ASSERT(!s.stepping, "the physics world cannot step from inside its own callbacks");
  // Refuses zero, negative, infinite and NaN times. It returns before `stepping` is set, so the
  // flag cannot be left on.
  if (!(std::isfinite(delta) && delta > 0)) {
    Log::Warning("PHYSICS: a physics step needs a time above zero; step skipped");
    return;
  }
  s.stepping = true;
  s.simulation.SyncBeforeStep();
  s.simulation.Step(delta);
  s.simulation.AfterStep();
  // The short way reads only the solved manifolds, which is right only if no manifold went and
  // every awake pair is among them. Otherwise all of the dispatcher's manifolds are looked at.
  if (s.space.ContactChangesAllSolved()) {
    s.contacts.UpdateAmong(s.space.SolvedManifolds(), s.started);
  } else {
    s.contacts.Update(*s.space.World().getDispatcher(), s.started);
  }
  s.space.ContactsSeen();
  // Measuring is on for the trigger update alone, and off again before listeners run.
  s.space.SetMeasuringTriggers(true);
  s.triggers.Update(s.space.World(), s.simulation.Triggers(), s.changes);
  s.space.SetMeasuringTriggers(false);
  // Comes after both trackers are done, so listeners cannot disturb the comparison with the last
  // step.
  DeliverEvents();
  s.stepping = false;
}

void PhysicsWorld::DeliverEvents() {
  State& s = *state_;
  // Both lists are moved out first, so the loops below walk vectors that no listener can reach or
  // grow.
  const std::vector<physics_internal::ContactStart> started = std::exchange(s.started, {});
  const std::vector<physics_internal::TriggerChange> changes = std::exchange(s.changes, {});
  for (const physics_internal::ContactStart& c : started) {
    const Collider* a = c.a.Get();
    const Collider* b = c.b.Get();
    if (!a || !b || !a->InWorld() || !b->InWorld()) continue;  // an earlier listener took one away
    TellCollision(c.a, c.b, c.point, c.normalTowardsA, c.velocityOfBRelativeToA);
    // Seen from b, the normal and the velocity turn round: if a was told (0, -5, 0), b is told (0,
    // 5, 0). If a's listeners destroyed either collider, its handle is empty and this call does
    // nothing.
    TellCollision(c.b, c.a, c.point, -c.normalTowardsA, -c.velocityOfBRelativeToA);
  }
  for (const physics_internal::TriggerChange& change : changes) {
    // Take may give no pair, and then neither side is told.
    const std::optional<physics_internal::TriggerPair> pair = s.triggers.Take(change);
    if (!pair) continue;
    // Made into handles before the first call, since a listener may destroy either collider and
    // the pair holds plain pointers.
    const Handle<Collider> trigger(&pair->trigger->Owner());
    const Handle<Collider> other(&pair->other->Owner());
    TellTrigger(trigger, other, change.enter);
    TellTrigger(other, trigger, change.enter);
  }
}

void PhysicsWorld::SyncTransforms() { state_->simulation.SyncBeforeStep(); }

// ---- membership ----

void PhysicsWorld::Register(Collider& collider) { state_->simulation.Register(collider); }

void PhysicsWorld::Unregister(Collider& collider) {
  State& s = *state_;
  // The core is dereferenced below; a collider without one has nothing to take out.
  if (!collider.core_) return;
  // The leaving collider is still alive here, so the other side hears of it.
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> ended;
  for (const physics_internal::TriggerPair& p : s.triggers.Drop(*collider.core_))
    ended.emplace_back(&p.trigger->Owner(), &p.other->Owner());
  // The pairs were dropped and saved as handles above, so the core can go now. Listeners are
  // called only afterwards and find the collider already out of the simulation.
  s.simulation.Unregister(collider);
  for (const auto& [trigger, other] : ended) {
    TellTrigger(trigger, other, false);
    TellTrigger(other, trigger, false);
  }
}

void PhysicsWorld::Register(Rigidbody& body) { state_->simulation.Register(body); }
void PhysicsWorld::Unregister(Rigidbody& body) { state_->simulation.Unregister(body); }

void PhysicsWorld::OnObjectDestroyed(Host&, SceneObject& object) {
  // Components leave on OnDisable; this catches any that did not.
  for (const auto& c : object.Components()) {
    // The InWorld tests skip components that have already left, so none is taken out twice.
    if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->InWorld()) Unregister(*collider);
    if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->InWorld()) Unregister(*body);
  }
}

// ---- settings ----

glm::vec3 PhysicsWorld::Gravity() const { return state_->space.gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  // One NaN here would spread into the motion of the bodies it pulls on.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Warning("PHYSICS: gravity must be a finite vector; kept as it was");
    return;
  }
  state_->space.gravity = gravity;
  // Storing the vector is not enough: this passes it on to the simulation.
  state_->simulation.ApplyGravity();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Warning("PHYSICS: layer collision needs layers 0 to 31; got " + std::to_string(a) + " and " +
                 std::to_string(b));
    return;
  }
  State& s = *state_;
  // Setting what already holds returns early and spares the walk over every object.
  if (s.space.Layers().Collide(a, b) == collide) return;
  s.space.Layers().Set(a, b, collide);
  // Pairs already found were let through by the old matrix: find them again.
  btCollisionObjectArray& objects = s.space.World().getCollisionObjectArray();
  // Must follow Set, so that the pairs are filtered by the new matrix.
  for (int i = 0; i < objects.size(); ++i) s.space.Refilter(*objects[i]);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Warning("PHYSICS: layer collision needs layers 0 to 31; got " + std::to_string(a) + " and " +
                 std::to_string(b));
    return false;
  }
  return state_->space.Layers().Collide(a, b);
}

// ---- debugging ----

size_t PhysicsWorld::BodyCount() {
  // Counts colliders added since the last step too, which is why this method is not const.
  state_->simulation.Flush();
  return static_cast<size_t>(state_->space.World().getNumCollisionObjects());
}

// Only as fresh as the last step, as nothing is flushed or measured here.
size_t PhysicsWorld::ContactCount() const { return state_->contacts.TouchingCount(); }
size_t PhysicsWorld::TriggerOverlapCount() const { return state_->triggers.Count(); }

}  // namespace engine
