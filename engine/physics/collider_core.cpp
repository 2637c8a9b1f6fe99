/*
 * Keeps one collider's Bullet shape and, for a static collider or a trigger, its own Bullet object
 * in step with the component. Every Make call starts with Detach, so one representation is left
 * before the next begins. Afterwards the remembered shape, material, layer and pose are compared
 * with the owner's current ones and differences are passed on, with transform stamps sparing the
 * costlier reads. A new size, centre or scale goes through RebuildShape, plain movement through
 * PushPose.
 */
#include "engine/physics/collider_core.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_space.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody_core.h"
#include "engine/physics/shape_factory.h"

namespace engine::physics_internal {

Pose ReadPose(const Transform& transform) { return {transform.Position(), transform.Rotation()}; }

namespace {
ShapeState CurrentShapeState(const Collider& c) { return {c.Describe(), c.Center(), c.GetTransform().LossyScale()}; }
}  // namespace

// Layer, material and shape state are remembered as read here, so later checks report only what
// differs from them. Nothing enters the space until a Make call.
ColliderCore::ColliderCore(Collider& owner, BulletSpace& space) : owner_(owner), space_(space) {
  serial = space_.NextSerial();
  layer_ = owner_.Object().Layer();
  material_ = Material();
  built_ = CurrentShapeState(owner_);
  shape_ = BuildShape(built_.description, built_.scale, owner_.Name());
}

// Runs while shape_ still exists, so neither the space nor a body is left with this collider when
// its shape is freed.
ColliderCore::~ColliderCore() { Detach(); }

int ColliderCore::Layer() const { return owner_.Object().Layer(); }

SurfaceMaterial ColliderCore::Material() const {
  return {owner_.Friction(), owner_.Bounciness(), owner_.RollingFriction()};
}

Pose ColliderCore::ShapePose() const {
  const Transform& t = owner_.GetTransform();
  const glm::vec3& local = owner_.Center();
  const glm::vec3 center = local == glm::vec3(0) ? t.Position() : t.TransformPoint(local);
  return {center, t.Rotation()};
}

void ColliderCore::MakeStatic() {
  Detach();
  auto object = std::make_unique<btCollisionObject>();
  AddStandalone(std::move(object), 0);
  // Static objects sleep: Bullet skips them until one is moved (see PushPose).
  object_->forceActivationState(ISLAND_SLEEPING);
  mode_ = ColliderMode::Static;
}

void ColliderCore::MakeTrigger(RigidbodyCore* follows) {
  Detach();
  body_ = follows;
  auto ghost = std::make_unique<btPairCachingGhostObject>();
  // Without contact response the ghost takes part in overlaps but pushes nothing.
  ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  AddStandalone(std::move(ghost), kTriggerBody | (follows ? kOnRigidbody : 0));
  object_->forceActivationState(DISABLE_DEACTIVATION);
  mode_ = ColliderMode::Trigger;
}

void ColliderCore::MakePart(RigidbodyCore& body) {
  Detach();
  body_ = &body;
  body.AddPart(*this);
  mode_ = ColliderMode::Part;
}

// The body is told before body_ is cleared, and the object leaves the space before it is freed, or
// Bullet would keep a dangling pointer. The shape stays, ready for the next Make call.
void ColliderCore::Detach() {
  if (mode_ == ColliderMode::Part && body_) body_->RemovePart(*this);
  if (object_) {
    space_.RemoveObject(*object_);
    object_.reset();
  }
  body_ = nullptr;
  mode_ = ColliderMode::Detached;
}

void ColliderCore::ForgetBody() {
  // With the mode changed, a later Detach no longer calls RemovePart on a body that is going. A
  // trigger stays a trigger and loses only its link and its flag.
  if (mode_ == ColliderMode::Part) mode_ = ColliderMode::Detached;
  body_ = nullptr;
  if (object_) {
    object_->setUserIndex2(object_->getUserIndex2() & ~kOnRigidbody);
    space_.Refilter(*object_);
  }
}

void ColliderCore::AddStandalone(std::unique_ptr<btCollisionObject> object, int flags) {
  object_ = std::move(object);
  object_->setCollisionShape(shape_.get());
  // The pointer is stored as void*, so it must be cast to BodyOwner first to be read back as one.
  object_->setUserPointer(static_cast<BodyOwner*>(this));
  object_->setUserIndex2(flags);
  object_->setUserIndex3(LayerBit(layer_));
  ApplyMaterial(*object_);
  // This is the transform's own pose, not the shape's, which the centre may offset;
  // SyncStandalonePose compares it with another transform pose.
  objectPose_ = ReadPose(owner_.GetTransform());
  poseStamp_ = owner_.GetTransform().WorldStamp();
  object_->setWorldTransform(ToBt(ShapePose()));
  space_.AddObject(*object_, layer_);
}

void ColliderCore::PushPose() {
  objectPose_ = ReadPose(owner_.GetTransform());
  poseStamp_ = owner_.GetTransform().WorldStamp();
  object_->setWorldTransform(ToBt(ShapePose()));
  space_.UpdateBounds(*object_);
}

void ColliderCore::ApplyMaterial(btCollisionObject& object) const {
  object.setFriction(material_.friction);
  object.setRestitution(material_.bounciness);
  object.setRollingFriction(material_.rollingFriction);
}

bool ColliderCore::ShapeOutdated() const {
  // The scale is worked out again only when the object (or one above it) changed.
  const Transform& t = owner_.GetTransform();
  const uint64_t stamp = t.WorldStamp();
  if (stamp != scaleStamp_) {
    scale_ = t.LossyScale();
    scaleStamp_ = stamp;
  }
  // Sizes and centre are read every time because setting them leaves the stamp alone: a radius
  // going from 0.5 to 0.7 is found even when the stamp still matches.
  const ShapeState now{owner_.Describe(), owner_.Center(), scale_};
  return !(now == built_);
}

std::unique_ptr<btCollisionShape> ColliderCore::RebuildShape() {
  built_ = CurrentShapeState(owner_);
  // Held here because object_ still points at the old shape until setCollisionShape below.
  std::unique_ptr<btCollisionShape> old = std::move(shape_);
  shape_ = BuildShape(built_.description, built_.scale, owner_.Name());
  if (object_) {
    // Bullet keeps per-pair state that depends on the shape: take the object out and back in.
    space_.RemoveObject(*object_);
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(ToBt(ShapePose()));
    objectPose_ = ReadPose(owner_.GetTransform());
    poseStamp_ = owner_.GetTransform().WorldStamp();
    space_.AddObject(*object_, layer_);
  }
  return old;
}

void ColliderCore::NoteFieldsChanged() {
  fieldsChanged_ = true;
  // A resting body is woken so that its part is looked at; a collider on its own has just the
  // flag.
  if (mode_ == ColliderMode::Part && body_) body_->Wake();
}

bool ColliderCore::Quiet() const {
  // scaleStamp_ is set only by ShapeOutdated and the flag is cleared only by MarkSynced, so a new
  // collider is not quiet until both have run.
  return !fieldsChanged_ && owner_.GetTransform().WorldStamp() == scaleStamp_ && owner_.Object().Layer() == layer_;
}

bool ColliderCore::StandaloneQuiet() const {
  return Quiet() && owner_.GetTransform().WorldStamp() == poseStamp_ && owner_.IsTrigger() == IsTrigger();
}

bool ColliderCore::TakeMaterialChange() {
  const SurfaceMaterial now = Material();
  if (now == material_) return false;
  material_ = now;
  // A part has no object here, so its body's material is left to the caller, who learns of the
  // change from the result.
  if (object_) ApplyMaterial(*object_);
  return true;
}

bool ColliderCore::TakeLayerChange() {
  const int layer = Layer();
  if (layer == layer_) return false;
  layer_ = layer;
  if (object_) {
    object_->setUserIndex(layer);
    object_->setUserIndex3(LayerBit(layer));
    space_.Refilter(*object_);
  }
  return true;
}

void ColliderCore::SyncStandalonePose() {
  if (!object_) return;
  const uint64_t stamp = owner_.GetTransform().WorldStamp();
  if (stamp == poseStamp_) return;  // nothing moved it since it was last read
  poseStamp_ = stamp;
  // A new stamp need not mean movement: after a change of scale alone the position and rotation
  // are equal, and the object is left as it is.
  if (!(ReadPose(owner_.GetTransform()) == objectPose_)) PushPose();
}

}  // namespace engine::physics_internal
