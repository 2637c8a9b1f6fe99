#pragma once
#include <cmath>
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
  uint64_t WorldStamp() const {
    if (stampStale_) ResolveStamp();
    return worldStamp_;
  }
  // Changes whenever this transform's own local placement or parent changes.
  uint64_t LocalStamp() const { return localStamp_; }

 private:
  friend class SceneObject;
  friend class Host;
  void DetachFromParent();
  // A change here is a change of the world placement of everything below:
  // they all work out their stamp and world matrix again when next read, so
  // reads cost nothing while nothing above them moves.
  void Touch() {
    localStamp_ = ++changeClock_;
    if (!(stampStale_ && worldDirty_)) MarkTree();
  }
  // Marks this subtree stale. A stale transform's whole subtree is stale
  // (reads clean a chain from the root down, changes mark whole subtrees), so
  // marking stops where it meets one: a part moved many times a frame, below
  // a parent moved too, costs one walk of its subtree, not one per change.
  void MarkTree();
  // The latest change of this transform or of one above it.
  void ResolveStamp() const;
  const glm::mat4& WorldMatrix() const;

  // One clock for every transform: a stamp taken later is always larger.
  static inline uint64_t changeClock_ = 0;
  uint64_t localStamp_ = 0;  // the last change of this transform itself
  mutable uint64_t worldStamp_ = 0;
  mutable bool stampStale_ = true;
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
// One factor of that rotation: `degrees` about axis 0 (x), 1 (y) or 2 (z),
// built as glm::angleAxis builds it (the unit axis times the half sine).
// Inline: clips turn parts by it every frame.
inline glm::quat AxisTurn(int axis, float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  const float s = std::sin(half), zero = 0.0f * s;
  return glm::quat(std::cos(half), axis == 0 ? s : zero, axis == 1 ? s : zero, axis == 2 ? s : zero);
}
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
