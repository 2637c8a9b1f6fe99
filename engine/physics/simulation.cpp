#include "engine/physics/simulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/prefetch.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_space.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_core.h"

namespace engine::physics_internal {
namespace {

// Lists keep each core's position in it, so leaving is O(1) even when a large
// scene unloads.
template <class Core>
void AddTo(std::vector<Core*>& list, Core& core, size_t Core::*index = &Core::registryIndex) {
  core.*index = list.size();
  list.push_back(&core);
}

template <class Core>
void RemoveFrom(std::vector<Core*>& list, Core& core, size_t Core::*index = &Core::registryIndex) {
  const size_t i = core.*index;
  list[i] = list.back();
  list[i]->*index = i;
  list.pop_back();
}

// The old shape lives until the body holding it has been rebuilt. A shape
// changed after the body took part in a step may now press on its neighbours:
// the body wakes. One just made keeps whatever Sleep() asked for.
void RefreshShape(ColliderCore& core, bool wake) {
  std::unique_ptr<btCollisionShape> old = core.RebuildShape();
  if (core.Mode() != ColliderMode::Part) return;
  RigidbodyCore& body = *core.AttachedBody();
  body.RebuildShape();
  if (wake) body.Body().activate(true);
}

}  // namespace

Simulation::~Simulation() {
  // The host frees its objects before its systems; whatever is left goes quietly.
  while (!bodies_.empty()) Unregister(bodies_.back()->Owner());
  while (!colliders_.empty()) Unregister(colliders_.back()->Owner());
}

void Simulation::Register(Collider& collider) {
  if (collider.core_) return;
  collider.core_ = std::make_unique<ColliderCore>(collider, space_);
  AddTo(colliders_, *collider.core_);
  toPlace_.emplace_back(&collider);
  freshColliders_.emplace_back(&collider);
}

void Simulation::Unregister(Collider& collider) {
  ColliderCore* core = collider.core_.get();
  if (!core) return;
  if (core->parked) Unpark(*core->AttachedBody());
  UntrackTrigger(*core);
  core->Detach();
  RemoveFrom(colliders_, *core);
  collider.core_.reset();
}

void Simulation::Register(Rigidbody& body) {
  if (body.core_) return;
  body.core_ = std::make_unique<RigidbodyCore>(body, space_);
  AddTo(bodies_, *body.core_);
  AddTo(awake_, *body.core_, &RigidbodyCore::awakeIndex);
  body.core_->wakeQueue = &woken_;
  freshBodies_.emplace_back(&body);
  // Colliders already here (static until now) may belong to the new body.
  for (Collider* c : body.Object().GetComponentsInChildren<Collider>())
    if (c->core_) toPlace_.emplace_back(c);
}

void Simulation::Unregister(Rigidbody& body) {
  RigidbodyCore* core = body.core_.get();
  if (!core) return;
  Unpark(*core);
  if (core->wakeQueued) std::erase(woken_, core);
  RemoveFrom(awake_, *core, &RigidbodyCore::awakeIndex);
  for (ColliderCore* part : core->ReleaseParts()) {
    part->ForgetBody();
    toPlace_.emplace_back(&part->Owner());
  }
  for (ColliderCore* trigger : triggers_) {
    if (trigger->AttachedBody() != core) continue;
    trigger->ForgetBody();
    toPlace_.emplace_back(&trigger->Owner());
  }
  RemoveFrom(bodies_, *core);
  body.core_.reset();
}

RigidbodyCore* Simulation::BodyFor(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    for (Rigidbody* body : t->Object().GetComponents<Rigidbody>())
      if (body->core_) return body->core_.get();
  return nullptr;
}

void Simulation::Place(ColliderCore& core) {
  const Collider& collider = core.Owner();
  RigidbodyCore* body = BodyFor(collider);
  if (collider.IsTrigger()) {
    if (core.IsTrigger() && core.AttachedBody() == body) return;
    core.MakeTrigger(body);
    TrackTrigger(core);
    return;
  }
  UntrackTrigger(core);
  if (body) {
    if (core.Mode() != ColliderMode::Part || core.AttachedBody() != body) core.MakePart(*body);
  } else if (core.Mode() != ColliderMode::Static) {
    core.MakeStatic();
  }
}

void Simulation::TrackTrigger(ColliderCore& core) {
  if (std::find(triggers_.begin(), triggers_.end(), &core) == triggers_.end()) triggers_.push_back(&core);
}

void Simulation::UntrackTrigger(ColliderCore& core) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &core), triggers_.end());
}

void Simulation::Flush() {
  if (!toPlace_.empty()) {
    const std::vector<Handle<Collider>> pending = std::exchange(toPlace_, {});
    for (const Handle<Collider>& h : pending)
      if (Collider* c = h.Get(); c && c->core_) Place(*c->core_);
    for (RigidbodyCore* body : bodies_)
      if (body->ShapeDirty()) body->RebuildShape();
  }
  // New this frame: their objects may have been placed after they were enabled.
  for (const Handle<Collider>& h : freshColliders_)
    if (Collider* c = h.Get(); c && c->core_) SyncCollider(*c->core_, false);
  for (const Handle<Rigidbody>& h : freshBodies_) {
    Rigidbody* b = h.Get();
    if (!b || !b->core_) continue;
    b->core_->SyncLayer();
    if (b->core_->ShapeDirty()) b->core_->RebuildShape();
    b->core_->PlaceAtObject();
  }
}

void Simulation::SyncCollider(ColliderCore& core, bool wakeOnChange) {
  core.MarkSynced();
  if (core.Owner().IsTrigger() != core.IsTrigger()) Place(core);
  if (core.ShapeOutdated()) RefreshShape(core, wakeOnChange);
  const bool materialChanged = core.TakeMaterialChange();
  const bool layerChanged = core.TakeLayerChange();
  if (core.Mode() == ColliderMode::Part) {
    RigidbodyCore& body = *core.AttachedBody();
    if (materialChanged && body.Parts().front() == &core) body.ApplyMaterial();
    if (layerChanged) body.RefreshLayerBits();
  } else {
    core.SyncStandalonePose();
  }
}

namespace {
// How many entries ahead a walk asks for what the next ones will read: the
// core first, then its component, then where its object keeps its layer and
// placement.
constexpr size_t kAhead = 8;

template <class Core>
void PrefetchAhead(const std::vector<Core*>& list, size_t i) {
  const size_t n = list.size();
  if (i + 2 * kAhead < n) Prefetch(list[i + 2 * kAhead]);
  if (i + kAhead < n) Prefetch(&list[i + kAhead]->Owner());
  if (i + kAhead / 2 < n) Prefetch(&list[i + kAhead / 2]->Owner().Object().GetTransform());
}

// A part of a resting body, on the body's own object, with nothing changed, or
// a static or trigger collider with nothing changed and not moved: its sync
// would find nothing to do.
bool PassOver(const ColliderCore& core) {
  if (core.Mode() != ColliderMode::Part) return core.Mode() != ColliderMode::Detached && core.StandaloneQuiet();
  const RigidbodyCore& body = *core.AttachedBody();
  return body.Resting() && &core.Owner().Object() == &body.Owner().Object() && core.Quiet();
}
}  // namespace

// ---- parking ----

// Every sync of it and of its parts would find nothing to do, and after the
// step there is nothing to write: Bullet leaves a sleeping body where it is.
bool Simulation::CanPark(const RigidbodyCore& body) const {
  if (!body.Resting()) return false;
  for (const ColliderCore* part : body.Parts())
    if (!PassOver(*part) || part->IsTrigger()) return false;
  return true;
}

void Simulation::Park(RigidbodyCore& body) {
  body.parked = true;
  RemoveFrom(awake_, body, &RigidbodyCore::awakeIndex);
  for (ColliderCore* part : body.Parts()) {
    part->parked = true;
    RemoveFrom(colliders_, *part);
  }
  // Its object's moves and layer changes reach it through the host's sleep.
  body.Owner().SleepUpdates();
}

void Simulation::Unpark(RigidbodyCore& body) {
  if (!body.parked) return;
  body.parked = false;
  AddTo(awake_, body, &RigidbodyCore::awakeIndex);
  for (ColliderCore* part : body.Parts()) {
    if (!part->parked) continue;
    part->parked = false;
    AddTo(colliders_, *part);
  }
  body.Owner().WakeUpdates();
}

void Simulation::UnparkWoken() {
  if (woken_.empty()) return;
  const std::vector<RigidbodyCore*> woken = std::exchange(woken_, {});
  for (RigidbodyCore* body : woken) {
    body->wakeQueued = false;
    Unpark(*body);
  }
}

void Simulation::SyncBeforeStep() {
  Flush();
  UnparkWoken();
  for (size_t i = 0; i < awake_.size(); ++i) {
    PrefetchAhead(awake_, i);
    if (i + kAhead / 2 < awake_.size()) Prefetch(&awake_[i + kAhead / 2]->Body());
    awake_[i]->CheckResting();
  }
  for (size_t i = 0; i < awake_.size();) {
    if (!CanPark(*awake_[i])) {
      ++i;
      continue;
    }
    Park(*awake_[i]);  // the last one takes its place
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    PrefetchAhead(colliders_, i);
    ColliderCore& core = *colliders_[i];
    if (PassOver(core)) continue;
    // Whatever a part's sync changes, its body is looked at in full too.
    if (core.Mode() == ColliderMode::Part) core.AttachedBody()->NoteFieldsChanged();
    SyncCollider(core, true);
  }
  for (size_t i = 0; i < awake_.size(); ++i) {
    PrefetchAhead(awake_, i);
    if (i + kAhead / 2 < awake_.size()) Prefetch(&awake_[i + kAhead / 2]->Body());
    awake_[i]->SyncBeforeStep();
  }
  freshBodies_.clear();
  freshColliders_.clear();
}

void Simulation::Step(float delta) {
  // Parked bodies are asleep in Bullet and stay so until the step wakes them:
  // the rest are all the step needs to walk.
  awakeBodies_.clear();
  for (RigidbodyCore* core : awake_)
    if (core->Body().isInWorld()) awakeBodies_.push_back(&core->Body());
  // No sub-steps: the host already runs fixed steps.
  space_.Step(awakeBodies_, delta);
}

void Simulation::AfterStep() {
  UnparkWoken();  // Bullet woke them in this step: they may have moved
  for (size_t i = 0; i < awake_.size(); ++i) {
    if (i + kAhead < awake_.size()) Prefetch(awake_[i + kAhead]);
    awake_[i]->AfterStep();
  }
  for (ColliderCore* trigger : triggers_) trigger->SyncStandalonePose();
}

void Simulation::ApplyGravity() {
  space_.World().setGravity(ToBt(space_.gravity));
  for (RigidbodyCore* body : bodies_) body->ApplyGravity();
}

}  // namespace engine::physics_internal
