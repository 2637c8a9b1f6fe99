/*
 * Keeps local position, rotation and scale as the source values and derives world values through
 * the parent chain. A change to a local value or a parent link ends in Touch, which marks the
 * subtree stale; WorldMatrix and ResolveStamp recompute on the next read, ancestors first. World
 * setters convert their argument into the parent's space and store only local values. SetParent
 * and SetSiblingIndex also report to the host.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/host.h"
#include "engine/core/scene_object.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& d) { return AxisTurn(1, d.y) * AxisTurn(0, d.x) * AxisTurn(2, d.z); }

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of QuatFromEuler (y * x * z order).
  const glm::mat3 m = glm::mat3_cast(q);
  // In a y * x * z matrix this element is minus the sine of x. Rounding can push it just past 1,
  // where asin would give NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 the y and z turns share one axis, so z is set to 0 and y carries both:
    // (90, 50, 20) comes back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0) deg[i] += 360.0f;
  return deg;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Counted after the removal, so size() means last: in A, B, C, moving A to 5 clamps to 2 and
  // gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  owner_.GetHost().HierarchyChanged(owner_, HierarchyChange::Moved);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->Object().Name() == childName) return c;
  return nullptr;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // IsChildOf counts the transform itself, so this refuses itself and its descendants as parent; a
  // cycle would keep walks up the chain from ending. A null parent is allowed and makes this a
  // root.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // Read before the links change, because these values go through the old parent.
  const glm::vec3 p = Position();
  const glm::quat r = Rotation();
  const glm::vec3 s = LossyScale();
  const bool wasActive = owner_.ActiveInHierarchy();
  Host& host = owner_.GetHost();
  host.HierarchyChanged(owner_, HierarchyChange::Moved);
  DetachFromParent();
  parent_ = parent;
  // Needed even after DetachFromParent, which returns without a Touch when there was no old
  // parent.
  Touch();
  if (parent) parent->children_.push_back(this);
  if (keepWorld) {
    SetPositionAndRotation(p, r);
    const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
    // World scale is the product along the chain, so the local one is a quotient: 6 under a parent
    // of 2 becomes 3. An axis where the parent is 0 keeps the world number instead of dividing by
    // zero.
    localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    Touch();
  }
  host.HierarchyChanged(owner_, HierarchyChange::Moved);
  owner_.OnParentChanged(wasActive);
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = QuatFromEuler(d);
  Touch();
}

// A sleeper here is woken even when the subtree is already marked; a sleeper
// below a marked part cannot exist, as going to sleep reads the placement.
void Transform::MarkTree() {
  if (wakesSleepers_) owner_.GetHost().WakeSleepersOf(owner_);
  // Both flags must be set to stop here: separate reads refresh the stamp and the matrix, so one
  // can be fresh while the other is stale.
  if (stampStale_ && worldDirty_) return;
  stampStale_ = worldDirty_ = true;
  for (Transform* c : children_) c->MarkTree();
}

// Stamps only grow, so the latest change on the way to the root is the largest.
void Transform::ResolveStamp() const {
  worldStamp_ = parent_ ? std::max(localStamp_, parent_->WorldStamp()) : localStamp_;
  stampStale_ = false;
}

// Computed as the parent chain would compute it, so a cached read is the very
// value a fresh one gives.
const glm::mat4& Transform::WorldMatrix() const {
  if (worldDirty_) {
    // Reading through the parent refreshes the ancestors first, so a fresh matrix never sits below
    // a stale one; the early stop in MarkTree relies on this.
    world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1);
  return m;
}

glm::mat4 Transform::LocalToWorld() const { return WorldMatrix(); }
glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1));
}

glm::quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1)) : world;
  Touch();
}

void Transform::SetRotation(const glm::quat& world) {
  // World rotation is parent * local, so the inverse of the parent goes on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
  Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 dir = target - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  // Forward is +z: build the basis directly rather than through a view matrix.
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(up, f);
  // Here up is parallel to the direction, as when looking straight up with the default up, and
  // gives no right axis; +z is used instead.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
