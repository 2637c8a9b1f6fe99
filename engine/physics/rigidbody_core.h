#pragma once
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btMotionState.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/body_owner.h"
#include "engine/physics/bullet_math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {
class Rigidbody;
}

namespace engine::physics_internal {

class BulletSpace;
class ColliderCore;
class RigidbodyCore;

// The designer values of a body, as last applied.
struct BodySettings {
  float mass = 1, drag = 0, angularDrag = 0;
  bool useGravity = true, kinematic = false;
  bool freezeX = false, freezeY = false, freezeZ = false;
  static BodySettings Of(const Rigidbody& body);
  // Bitwise, so that a NaN typed in once is reported once.
  bool SameAs(const BodySettings& other) const;
};

// Kinematic bodies are driven through it; it notes when Bullet moved a dynamic
// one (Bullet tells every awake body, also one it has just woken).
class BodyMotionState final : public btMotionState {
 public:
  explicit BodyMotionState(RigidbodyCore& core) : core_(core) {}
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform& in) override;
  btTransform pose = btTransform::getIdentity();
  bool moved = false;

 private:
  RigidbodyCore& core_;
};

// The physics side of one enabled Rigidbody: a Bullet body whose shape is made
// of its colliders (one directly, several as a compound).
class RigidbodyCore final : public BodyOwner {
 public:
  RigidbodyCore(Rigidbody& owner, BulletSpace& space);
  ~RigidbodyCore() override;
  RigidbodyCore(const RigidbodyCore&) = delete;
  RigidbodyCore& operator=(const RigidbodyCore&) = delete;

  Rigidbody& Owner() const { return owner_; }
  btRigidBody& Body() const { return *body_; }
  bool IsDynamic() const { return !applied_.kinematic; }
  ColliderCore* PartAt(int childIndex) const override;
  RigidbodyCore* AttachedBody() const override { return const_cast<RigidbodyCore*>(this); }

  void AddPart(ColliderCore& part);
  void RemovePart(ColliderCore& part);
  // The body is going: hands back its parts (which must forget it) without rebuilding.
  std::vector<ColliderCore*> ReleaseParts();
  const std::vector<ColliderCore*>& Parts() const { return parts_; }
  bool ShapeDirty() const { return shapeDirty_; }
  // From the parts where they are now.
  void RebuildShape();
  void ApplyMaterial();
  void RefreshLayerBits();

  // Picks up changed fields: kinematic switch, mass, gravity, damping, freezing.
  void ApplySettings();
  void ApplyGravity();
  // Before a step: settings, layer, placement pushed; the velocity remembered.
  void SyncBeforeStep();
  void SyncLayer();
  // A value of the owner was set, or the body was used through it: the next
  // step looks at everything again.
  void NoteFieldsChanged() {
    fieldsChanged_ = true, resting_ = false;
    Wake();
  }
  // Asleep, with nothing about it changed since the last step: that step's
  // sync would find nothing to do, so it (and its parts on its own object)
  // can be passed over. Worked out once at the start of each step.
  bool CheckResting();
  bool Resting() const { return resting_; }
  // Puts the body where its object is, at rest relative to it (new bodies).
  void PlaceAtObject();
  // After a step: moved dynamic bodies and finished kinematic moves reach their objects.
  void AfterStep();
  glm::vec3 VelocityBeforeStep() const { return velocityBeforeStep_; }

  void QueueMove(const std::optional<glm::vec3>& position, const std::optional<glm::quat>& rotation);
  // Dynamic bodies: jump there now.
  void Teleport(const Pose& pose);

  size_t registryIndex = 0;  // position in the simulation's list

  // Parked: at rest, with its parts, out of the simulation's walks until
  // something about it changes (see Simulation::Park). A parked body that
  // changes is queued, and walked again from the next sync on.
  void Wake() {
    if (parked && !wakeQueued && wakeQueue) wakeQueued = true, wakeQueue->push_back(this);
  }
  bool parked = false;
  bool wakeQueued = false;
  std::vector<RigidbodyCore*>* wakeQueue = nullptr;
  size_t awakeIndex = 0;  // position in the simulation's walked list while not parked

 private:
  void EnterWorld();
  void LeaveWorld();
  void ApplyMass(const BodySettings& valid);
  void ApplyMotionLimits(const BodySettings& valid);
  void ApplyContinuousCollision();
  Pose KinematicTarget(const Pose& objectPose) const;
  glm::mat4 FrameInBody(const ColliderCore& part) const;
  bool PartsMoved() const;
  void WriteToObject(const Pose& pose);

  Rigidbody& owner_;
  BulletSpace& space_;
  BodyMotionState motion_{*this};
  btEmptyShape empty_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<ColliderCore*> parts_;
  std::vector<glm::mat4> partFrames_;  // where each part sat in the body when it was built
  bool partsElsewhere_ = false;        // a part sits on another object than the body's (it can move)
  BodySettings applied_;
  BodySettings valid_;
  bool hasSettings_ = false;
  bool inWorld_ = false;
  bool shapeDirty_ = true;
  Pose objectPose_;                  // the object's placement as last pushed or written
  uint64_t poseStamp_ = UINT64_MAX;  // the transform's stamp when objectPose_ held
  Pose pushedPose_;                  // kinematic: the target last handed to Bullet
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
  glm::vec3 velocityBeforeStep_{0};
  int layer_ = 0;
  bool fieldsChanged_ = true;
  bool resting_ = false;
};

}  // namespace engine::physics_internal
