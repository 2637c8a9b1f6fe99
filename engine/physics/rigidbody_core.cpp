/*
 * Keeps one Bullet body in step with a scene object, its settings and its colliders. Before a
 * step, SyncBeforeStep applies changed fields, rebuilds the shape if parts changed, then carries
 * the object's placement to the body; after it, AfterStep carries the result back. The remembered
 * pose and transform stamp tell a move made by other code from the core's own writes. A shape
 * change or kind switch takes the body out of the world and puts it back, and resting bodies skip
 * the sync.
 */
#include "engine/physics/rigidbody_core.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_space.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace engine::physics_internal {
namespace {

// Below these speeds for Bullet's deactivation time (2 s) a body goes to sleep.
constexpr float kSleepLinearSpeed = 0.2f;
constexpr float kSleepAngularSpeed = 0.3f;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Per-second loss turned into Bullet's damping factor.
float DampingOf(float drag) { return 1.0f - std::exp(-drag); }

float NonNegative(float value, const char* what, const std::string& context) {
  if (std::isfinite(value) && value >= 0) return value;
  Log::Warning(std::string("PHYSICS: rigidbody ") + what + " must be zero or more; using 0", context);
  return 0;
}

BodySettings Validated(BodySettings s, const std::string& context) {
  // Bullet reads a mass of zero as an immovable body, so it must not reach a dynamic one.
  if (!(std::isfinite(s.mass) && s.mass > 0)) {
    Log::Warning("PHYSICS: rigidbody mass must be above zero; using 1", context);
    s.mass = 1;
  }
  s.drag = NonNegative(s.drag, "drag", context);
  s.angularDrag = NonNegative(s.angularDrag, "angular drag", context);
  return s;
}

}  // namespace

BodySettings BodySettings::Of(const Rigidbody& b) {
  // Filled by position: the order must match the members of BodySettings, and two swapped flags
  // would still compile.
  return {b.Mass(),
          b.Drag(),
          b.AngularDrag(),
          b.UseGravity(),
          b.IsKinematic(),
          b.FreezeRotationX(),
          b.FreezeRotationY(),
          b.FreezeRotationZ()};
}

bool BodySettings::SameAs(const BodySettings& o) const {
  return SameBits(mass, o.mass) && SameBits(drag, o.drag) && SameBits(angularDrag, o.angularDrag) &&
         useGravity == o.useGravity && kinematic == o.kinematic && freezeX == o.freezeX && freezeY == o.freezeY &&
         freezeZ == o.freezeZ;
}

void BodyMotionState::setWorldTransform(const btTransform& in) {
  pose = in;
  moved = true;
  core_.Wake();
}

RigidbodyCore::RigidbodyCore(Rigidbody& owner, BulletSpace& space) : owner_(owner), space_(space) {
  serial = space_.NextSerial();
  layer_ = owner_.Object().Layer();
  const Pose pose = ReadPose(owner_.GetTransform());
  // Set before the body exists, because btRigidBody takes its first transform from the motion
  // state in its constructor.
  motion_.pose = ToBt(pose);
  objectPose_ = pushedPose_ = pose;
  btRigidBody::btRigidBodyConstructionInfo info(1, &motion_, &empty_, btVector3(0.1f, 0.1f, 0.1f));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(static_cast<BodyOwner*>(this));
  body_->setUserIndex(layer_);
  // Gravity is set per body, so a world change reaches sleeping ones too.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  // Settings before shape: RebuildShape enters the world, and needs the kind and mass by then.
  ApplySettings();
  RebuildShape();
}

RigidbodyCore::~RigidbodyCore() { LeaveWorld(); }

// Child indices match parts_ because RebuildShape adds the children in that order. A body with a
// single direct shape has no children, so whatever the index, the first part is returned; without
// parts the result is null.
ColliderCore* RigidbodyCore::PartAt(int childIndex) const {
  if (compound_ && childIndex >= 0 && static_cast<size_t>(childIndex) < parts_.size()) return parts_[childIndex];
  return parts_.empty() ? nullptr : parts_.front();
}

void RigidbodyCore::AddPart(ColliderCore& part) {
  parts_.push_back(&part);
  shapeDirty_ = true;
  Wake();
}

void RigidbodyCore::RemovePart(ColliderCore& part) {
  parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end());
  // At once: the part's shape may be freed right after this.
  RebuildShape();
  Wake();
}

std::vector<ColliderCore*> RigidbodyCore::ReleaseParts() {
  LeaveWorld();
  // Before the compound is freed, as the body keeps a raw pointer to its shape.
  body_->setCollisionShape(&empty_);
  compound_.reset();
  return std::exchange(parts_, {});
}

void RigidbodyCore::RebuildShape() {
  // A body put to sleep stays asleep through a rebuild (one made right after Sleep, say).
  const bool asleep = body_->getActivationState() == ISLAND_SLEEPING;
  LeaveWorld();
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &empty_;
  const ColliderCore* single = parts_.size() == 1 ? parts_.front() : nullptr;
  // A shape used directly sits at the body's origin, so a lone collider qualifies only on the
  // body's own object and without an offset; one with centre (0, 1, 0) becomes a compound with one
  // child.
  if (single && &single->Owner().Object() == &owner_.Object() && single->Owner().Center() == glm::vec3(0)) {
    shape = &single->Shape();
  } else if (!parts_.empty()) {
    compound = std::make_unique<btCompoundShape>(parts_.size() > 8, static_cast<int>(parts_.size()));
    // Part poses are in world space; this brings them into the body's frame. Unrotated, a body at
    // x = 5 and a part at x = 7 give a child at x = 2.
    const btTransform toBody = ToBt(ReadPose(owner_.GetTransform())).inverse();
    for (ColliderCore* part : parts_) compound->addChildShape(toBody * ToBt(part->ShapePose()), &part->Shape());
    shape = compound.get();
  }
  partFrames_.clear();
  partsElsewhere_ = false;
  for (const ColliderCore* part : parts_) {
    partFrames_.push_back(FrameInBody(*part));
    partsElsewhere_ = partsElsewhere_ || &part->Owner().Object() != &owner_.Object();
  }
  // The body is switched over before compound_ is replaced, which frees the old shape.
  body_->setCollisionShape(shape);
  compound_ = std::move(compound);
  RefreshLayerBits();
  // Inertia and sweep limits are worked out from the shape just set.
  ApplyMass(valid_);
  ApplyMaterial();
  ApplyContinuousCollision();
  shapeDirty_ = false;
  EnterWorld();
  // Last, since EnterWorld wakes dynamic bodies.
  if (asleep && IsDynamic()) body_->setActivationState(ISLAND_SLEEPING);
}

// The placement of a part's object within the body's object, from the local
// transforms between them: exact, and the same however the body moves.
glm::mat4 RigidbodyCore::FrameInBody(const ColliderCore& part) const {
  glm::mat4 frame(1);
  for (const Transform* t = &part.Owner().GetTransform(); t && &t->Object() != &owner_.Object(); t = t->Parent())
    frame = t->LocalMatrix() * frame;
  return frame;
}

bool RigidbodyCore::PartsMoved() const {
  if (!partsElsewhere_) return false;  // parts on the body's own object move with it
  for (size_t i = 0; i < parts_.size() && i < partFrames_.size(); ++i) {
    if (&parts_[i]->Owner().Object() == &owner_.Object()) continue;
    if (FrameInBody(*parts_[i]) != partFrames_[i]) return true;
  }
  return false;
}

void RigidbodyCore::RefreshLayerBits() {
  int bits = 0;
  for (const ColliderCore* part : parts_) bits |= LayerBit(part->Layer());
  body_->setUserIndex3(bits);
}

void RigidbodyCore::ApplyMaterial() {
  // A Bullet body has one set of friction values, so the first part's material counts for the
  // whole compound.
  const SurfaceMaterial m = parts_.empty() ? SurfaceMaterial{} : parts_.front()->Material();
  body_->setFriction(m.friction);
  body_->setRestitution(m.bounciness);
  body_->setRollingFriction(m.rollingFriction);
  body_->setSpinningFriction(m.rollingFriction);
}

void RigidbodyCore::EnterWorld() {
  if (inWorld_) return;
  body_->setUserIndex2(kOnRigidbody | (IsDynamic() ? kDynamicBody : 0));
  space_.AddBody(*body_, layer_);
  inWorld_ = true;
  if (IsDynamic()) body_->activate(true);
}

void RigidbodyCore::LeaveWorld() {
  if (!inWorld_) return;
  space_.RemoveObject(*body_);
  inWorld_ = false;
}

void RigidbodyCore::ApplySettings() {
  const BodySettings wanted = BodySettings::Of(owner_);
  // Compared with the raw values, not the corrected ones: a mass of −1 is replaced by 1, and
  // comparing against that would warn again on each call.
  if (hasSettings_ && wanted.SameAs(applied_)) return;
  const BodySettings valid = Validated(wanted, owner_.Name());
  // Switching kind means leaving and re-entering the world (Bullet files
  // bodies by kind), from where the object is now, at rest.
  const bool switching = hasSettings_ && valid.kinematic != valid_.kinematic;
  const bool wasInWorld = inWorld_;
  if (switching) {
    LeaveWorld();
    PlaceAtObject();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    movePosition_.reset();
    moveRotation_.reset();
  }
  // Stored before the calls below: IsDynamic reads applied_ and ApplyGravity reads valid_.
  applied_ = wanted;
  valid_ = valid;
  hasSettings_ = true;
  ApplyMass(valid);
  ApplyMotionLimits(valid);
  ApplyContinuousCollision();
  if (switching && wasInWorld) EnterWorld();
}

void RigidbodyCore::ApplyMass(const BodySettings& valid) {
  if (valid.kinematic) {
    // Mass zero also makes Bullet flag the body static, so the flags are corrected after this
    // call.
    body_->setMassProps(0, btVector3(0, 0, 0));
    // Kinematic, not static: Bullet then moves it from its motion state.
    const int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A sleeping kinematic body would no longer have its motion state read.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = body_->getCollisionShape();
    // The sphere gives 0.4 · mass · 0.5², so 0.1 for a mass of 1; zero inertia would mean no
    // turning at all.
    if (shape == &empty_) {
      btSphereShape(0.5f).calculateLocalInertia(valid.mass, inertia);  // a body without colliders still turns
    } else {
      shape->calculateLocalInertia(valid.mass, inertia);
    }
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(valid.mass, inertia);
    body_->updateInertiaTensor();
    // Coming from kinematic: the plain setActivationState cannot leave DISABLE_DEACTIVATION, so
    // the state is forced and the sleep countdown starts over.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) {
      body_->forceActivationState(ACTIVE_TAG);
      body_->setDeactivationTime(0);
    }
  }
  // After the mass, with which Bullet turns the acceleration into a force.
  ApplyGravity();
}

void RigidbodyCore::ApplyGravity() {
  const bool falls = valid_.useGravity && !valid_.kinematic;
  body_->setGravity(falls ? ToBt(space_.gravity) : btVector3(0, 0, 0));
}

void RigidbodyCore::ApplyMotionLimits(const BodySettings& valid) {
  // Bullet keeps (1 − damping)^dt of the speed per step, so the loss does not depend on step
  // length: drag 1 gives damping 0.632 and leaves 37 % after one second.
  body_->setDamping(DampingOf(valid.drag), DampingOf(valid.angularDrag));
  body_->setAngularFactor(btVector3(valid.freezeX ? 0 : 1, valid.freezeY ? 0 : 1, valid.freezeZ ? 0 : 1));
}

void RigidbodyCore::ApplyContinuousCollision() {
  const btCollisionShape* shape = body_->getCollisionShape();
  if (!IsDynamic() || shape == &empty_) {
    body_->setCcdMotionThreshold(0);
    return;
  }
  btVector3 low, high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  // With half extents 0.5, 0.1 and 0.5, sweeping starts at 0.05 units of travel per step, using a
  // sphere of radius 0.04.
  const float smallest = std::min({half.x(), half.y(), half.z()});
  // Only fast, small bodies sweep: those that could pass through a floor in one step.
  body_->setCcdMotionThreshold(0.5f * smallest);
  body_->setCcdSweptSphereRadius(0.4f * smallest);
}

void RigidbodyCore::PlaceAtObject() {
  const Pose pose = ReadPose(owner_.GetTransform());
  const btTransform t = ToBt(pose);
  body_->setWorldTransform(t);
  // Bullet computes motion-state poses from the interpolation transform; left stale, it would
  // report the old place.
  body_->setInterpolationWorldTransform(t);
  motion_.pose = t;
  objectPose_ = pushedPose_ = pose;
  poseStamp_ = UINT64_MAX;
  if (inWorld_) space_.UpdateBounds(*body_);
}

// Velocities are kept, so a body teleported in flight flies on.
void RigidbodyCore::Teleport(const Pose& pose) {
  const btTransform t = ToBt(pose);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  motion_.pose = t;
  objectPose_ = pose;
  poseStamp_ = UINT64_MAX;  // compare with the object again at the next step
  if (inWorld_) space_.UpdateBounds(*body_);
  body_->activate(true);
}

Pose RigidbodyCore::KinematicTarget(const Pose& objectPose) const {
  // Each half stands alone: with just a position queued, the rotation still follows the object.
  return {movePosition_.value_or(objectPose.position), moveRotation_.value_or(objectPose.rotation)};
}

void RigidbodyCore::QueueMove(const std::optional<glm::vec3>& position, const std::optional<glm::quat>& rotation) {
  if (!IsDynamic()) {
    if (position) movePosition_ = position;
    if (rotation) moveRotation_ = glm::normalize(*rotation);
    return;
  }
  const Pose now = ReadPose(owner_.GetTransform());
  WriteToObject({position.value_or(now.position), glm::normalize(rotation.value_or(now.rotation))});
  // Uses the pose read back from the object, so the next sync finds them equal and does not
  // teleport again.
  Teleport(objectPose_);
}

bool RigidbodyCore::CheckResting() {
  // Cheapest first; the velocity test keeps the remembered one exact.
  resting_ = !fieldsChanged_ && !shapeDirty_ && !partsElsewhere_ && inWorld_ && IsDynamic() &&
             body_->getActivationState() == ISLAND_SLEEPING && !movePosition_ && !moveRotation_ &&
             owner_.GetTransform().WorldStamp() == poseStamp_ && owner_.Object().Layer() == layer_ &&
             ToGlm(body_->getLinearVelocity()) == velocityBeforeStep_;
  return resting_;
}

void RigidbodyCore::SyncBeforeStep() {
  if (resting_) return;
  fieldsChanged_ = false;
  // First, because a kind switch decides which branch below runs.
  ApplySettings();
  if (!shapeDirty_ && PartsMoved()) {
    RebuildShape();
    // A rebuild keeps a body asleep, yet a moved collider may have lost its support or hit
    // something.
    body_->activate(true);
  }
  if (shapeDirty_) RebuildShape();
  SyncLayer();
  const Transform& transform = owner_.GetTransform();
  if (IsDynamic()) {
    // A resting body's object is read again only when something changed it.
    const uint64_t stamp = transform.WorldStamp();
    if (stamp != poseStamp_) {
      const Pose now = ReadPose(transform);
      if (!(now == objectPose_)) Teleport(now);  // someone moved the object by hand
      // After Teleport, which resets the stamp.
      poseStamp_ = stamp;
    }
  } else {
    const Pose now = ReadPose(transform);
    const Pose target = KinematicTarget(now);
    if (!(target == pushedPose_)) {
      // Bullet reads this pose at the step and derives the body's velocity from the change, which
      // is what pushes dynamic bodies.
      motion_.pose = ToBt(target);
      pushedPose_ = target;
    }
    objectPose_ = now;
    poseStamp_ = UINT64_MAX;
  }
  velocityBeforeStep_ = ToGlm(body_->getLinearVelocity());
}

void RigidbodyCore::SyncLayer() {
  const int layer = owner_.Object().Layer();
  if (layer == layer_) return;
  layer_ = layer;
  body_->setUserIndex(layer);
  space_.Refilter(*body_);
}

void RigidbodyCore::AfterStep() {
  if (IsDynamic()) {
    if (!motion_.moved) return;
    motion_.moved = false;
    // From the body, as the motion state's pose may be interpolated between steps.
    WriteToObject(ToPose(body_->getWorldTransform()));
  } else if (movePosition_ || moveRotation_) {
    movePosition_.reset();
    moveRotation_.reset();
    // pushedPose_ still holds the queued target; a body that merely followed its object needs no
    // write.
    WriteToObject(pushedPose_);
  }
}

void RigidbodyCore::WriteToObject(const Pose& pose) {
  Transform& t = owner_.GetTransform();
  t.SetPositionAndRotation(pose.position, pose.rotation);
  // Read back: under a parent the round trip is not exact, and comparing with
  // the value written would look like a hand-made move every step.
  objectPose_ = ReadPose(t);
  poseStamp_ = t.WorldStamp();
}

}  // namespace engine::physics_internal
