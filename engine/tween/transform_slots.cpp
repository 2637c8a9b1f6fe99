/*
 * Reads and writes the placements of a transform through a handle to its object. Each read or
 * write looks the transform up again with Get, so an object that goes away between two calls is
 * noticed at the next one.
 */
#include "engine/tween/transform_slots.h"

namespace engine {

// Use the pointer at once; keeping it over frames would bypass the lookup made here.
Transform* TransformSlots::Get() const {
  SceneObject* object = object_.Get();
  return object ? &object->GetTransform() : nullptr;
}

glm::vec3 TransformSlots::Read(VectorSlot slot) const {
  const Transform* t = Get();
  if (!t) return glm::vec3(0);
  switch (slot) {
    case VectorSlot::Position: return t->Position();
    case VectorSlot::LocalPosition: return t->LocalPosition();
    case VectorSlot::LocalScale: return t->LocalScale();
  }
  // Reached only by a value outside the enum.
  return glm::vec3(0);
}

void TransformSlots::Write(VectorSlot slot, const glm::vec3& value) const {
  Transform* t = Get();
  if (!t) return;
  switch (slot) {
    case VectorSlot::Position: t->SetPosition(value); break;
    case VectorSlot::LocalPosition: t->SetLocalPosition(value); break;
    case VectorSlot::LocalScale: t->SetLocalScale(value); break;
  }
}

glm::quat TransformSlots::Read(RotationSlot slot) const {
  const Transform* t = Get();
  if (!t) return glm::quat(1, 0, 0, 0);
  return slot == RotationSlot::Rotation ? t->Rotation() : t->LocalRotation();
}

void TransformSlots::Write(RotationSlot slot, const glm::quat& value) const {
  Transform* t = Get();
  if (!t) return;
  if (slot == RotationSlot::Rotation) {
    t->SetRotation(value);
  } else {
    t->SetLocalRotation(value);
  }
}

}  // namespace engine
