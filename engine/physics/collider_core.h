#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/body_owner.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/shape_description.h"

class btCollisionShape;

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

class BulletSpace;
class RigidbodyCore;

// How a collider is in the world: on its own (static, or a trigger, which may
// follow a body), as a part of a body's shape, or not yet placed.
enum class ColliderMode { Detached, Static, Trigger, Part };

struct ShapeState {
  ShapeDescription description;
  glm::vec3 center{0};
  glm::vec3 scale{1};
  friend bool operator==(const ShapeState&, const ShapeState&) = default;
};

struct SurfaceMaterial {
  float friction = 0.6f;
  float bounciness = 0;
  float rollingFriction = 0;
  friend bool operator==(const SurfaceMaterial&, const SurfaceMaterial&) = default;
};

// The physics side of one enabled collider: its Bullet shape and, when it is
// on its own, its Bullet object.
class ColliderCore final : public BodyOwner {
 public:
  ColliderCore(Collider& owner, BulletSpace& space);
  ~ColliderCore() override;
  ColliderCore(const ColliderCore&) = delete;
  ColliderCore& operator=(const ColliderCore&) = delete;

  Collider& Owner() const { return owner_; }
  ColliderMode Mode() const { return mode_; }
  bool IsTrigger() const { return mode_ == ColliderMode::Trigger; }
  ColliderCore* PartAt(int) const override { return const_cast<ColliderCore*>(this); }
  RigidbodyCore* AttachedBody() const override { return body_; }
  btCollisionShape& Shape() const { return *shape_; }
  btCollisionObject* Standalone() const { return object_.get(); }
  int Layer() const;
  SurfaceMaterial Material() const;
  // Placement of the shape's centre in the world.
  Pose ShapePose() const;

  // Switches representation, leaving the previous one first. A body that
  // gains or loses a part is only told; it rebuilds its shape itself.
  void MakeStatic();
  void MakeTrigger(RigidbodyCore* follows);
  void MakePart(RigidbodyCore& body);
  void Detach();
  // The body it was part of or followed is going (and has let go of it).
  void ForgetBody();

  // True when sizes, centre or scale differ from the shape built.
  bool ShapeOutdated() const;
  // Builds the shape again. The old one is returned: a body holding it must
  // rebuild before letting it go.
  std::unique_ptr<btCollisionShape> RebuildShape();
  // On its own: follows the object's placement.
  void SyncStandalonePose();
  // Each true once after a change; an object of its own is updated at once.
  bool TakeMaterialChange();
  bool TakeLayerChange();
  // A value of the owner was set: the next step looks at it again.
  void NoteFieldsChanged();
  // Nothing changed since it was last synced (its object neither moved nor
  // changed layer since then): a sync would find nothing to do.
  bool Quiet() const;
  // A static or trigger collider that is quiet and was not moved since its
  // pose was last read: a sync would find nothing to do either.
  bool StandaloneQuiet() const;
  void MarkSynced() { fieldsChanged_ = false; }

  size_t registryIndex = 0;  // position in the simulation's list while walked
  bool parked = false;       // a part of a parked body: out of the walk with it

 private:
  void AddStandalone(std::unique_ptr<btCollisionObject> object, int flags);
  void PushPose();
  void ApplyMaterial(btCollisionObject& object) const;

  Collider& owner_;
  BulletSpace& space_;
  ColliderMode mode_ = ColliderMode::Detached;
  RigidbodyCore* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  ShapeState built_;
  SurfaceMaterial material_;
  Pose objectPose_;
  uint64_t poseStamp_ = UINT64_MAX;  // the transform's stamp when objectPose_ was read
  mutable uint64_t scaleStamp_ = UINT64_MAX;
  mutable glm::vec3 scale_{1};
  int layer_ = 0;
  bool fieldsChanged_ = true;
};

// Reads an object's world placement.
Pose ReadPose(const Transform& transform);

}  // namespace engine::physics_internal
