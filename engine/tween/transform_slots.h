#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {

// The placements of a transform that tweens drive. Tweens reach the transform
// through a handle to its object, so they never hold a pointer to one that
// may be gone (reads give zero or identity then, writes do nothing).
enum class VectorSlot { Position, LocalPosition, LocalScale };
enum class RotationSlot { Rotation, LocalRotation };

class TransformSlots {
 public:
  explicit TransformSlots(const Transform& transform) : object_(&transform.Object()) {}

  glm::vec3 Read(VectorSlot slot) const;
  void Write(VectorSlot slot, const glm::vec3& value) const;
  glm::quat Read(RotationSlot slot) const;
  void Write(RotationSlot slot, const glm::quat& value) const;
  Transform* Get() const;

 private:
  Handle<SceneObject> object_;
};

}  // namespace engine
