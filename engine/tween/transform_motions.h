#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/motion.h"
#include "engine/tween/transform_slots.h"

namespace engine {

// Travels to `to` while hopping `jumps` parabolic arcs of `height` along y;
// every hop, and so the whole jump, lands exactly on the ground line.
class JumpMotion final : public Motion {
 public:
  JumpMotion(const Transform& transform, VectorSlot slot, glm::vec3 to, float height, int jumps);
  void Begin(bool relative) override;
  void Apply(float progress) override;

 private:
  TransformSlots slots_;
  VectorSlot slot_;
  glm::vec3 to_, start_{0}, end_{0};
  float height_;
  int jumps_;
};

// Turns by Euler angles about the object's own axes, any size of angle.
class AxisTurnMotion final : public Motion {
 public:
  AxisTurnMotion(const Transform& transform, RotationSlot slot, glm::vec3 degrees);
  void Begin(bool relative) override;
  void Apply(float progress) override;

 private:
  TransformSlots slots_;
  RotationSlot slot_;
  glm::vec3 degrees_;
  glm::quat start_{1, 0, 0, 0};
};

// Turns to face a world point, seen from where the object is when it begins.
class LookAtMotion final : public Motion {
 public:
  LookAtMotion(const Transform& transform, glm::vec3 worldPoint, glm::vec3 up);
  void Begin(bool relative) override;
  void Apply(float progress) override;

 private:
  TransformSlots slots_;
  glm::vec3 point_, up_;
  glm::quat from_{1, 0, 0, 0}, to_{1, 0, 0, 0};
};

}  // namespace engine
