#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Placement of a scene object in its parent's space, with world forms computed
// through the parent chain. The hierarchy is owned by the host: destroying a
// parent destroys its children, so parent/child links never dangle.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& Object() const { return owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Keeps the world placement unless told otherwise.
  void SetParent(Transform* parent, bool keepWorld = true);
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Find(const std::string& childName) const;

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    Touch();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  // All three local values at once, with one change notice, and none when
  // nothing differs: a clip lays its pose on every part every frame.
  void SetLocalPose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    const glm::quat n = glm::normalize(r);
    if (p == localPosition_ && n == localRotation_ && s == localScale_) return;
    localPosition_ = p;
    localRotation_ = n;
    localScale_ = s;
    Touch();
  }
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 EulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Unit axes in world space: right (+x), up (+y), forward (+z).
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 Forward() const;
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

  // Changes whenever this transform or one above it is changed (placed,
  // turned, scaled or reparented), so a reader can tell that a world placement
  // it read earlier still holds without computing it again.
  uint64_t WorldStamp() const { return worldStamp_; }

 private:
  friend class SceneObject;
  friend class Host;
  void DetachFromParent();
  // A change here is a change of the world placement of everything below:
  // they all take the new stamp and compute their world matrix again when
  // next read, so reads cost nothing while nothing above them moves.
  void Touch();
  void TouchTree(uint64_t stamp);
  const glm::mat4& WorldMatrix() const;

  uint64_t worldStamp_ = 0;
  mutable bool worldDirty_ = true;
  bool wakesSleepers_ = false;  // a component of this object sleeps until its placement changes
  mutable glm::mat4 world_{1};
  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
};

// Rotation from Euler angles in degrees, applied z, then x, then y, as engines
// with a left-handed y-up convention do.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
