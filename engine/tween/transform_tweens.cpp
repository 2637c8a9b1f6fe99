/*
 * Builds the move, jump, rotate, look-at and scale tweens of a transform, plus one for a plain
 * number. The public functions choose a slot and pass on to a few helpers. Targets that are a
 * value to blend towards become a getter and setter pair for Tween::To, while jumps, own-axis
 * turns and look-at need their own shape and go through Tween::Animate with a motion. Except for
 * DoValue, the tweens are bound to the transform they drive.
 */
#include "engine/tween/transform_tweens.h"

#include <memory>

#include "engine/tween/transform_motions.h"
#include "engine/tween/transform_slots.h"

namespace engine {
namespace {

Tween VectorTween(Transform& transform, VectorSlot slot, glm::vec3 to, float duration) {
  // The lambdas copy this small handle holder rather than capture the Transform reference, because
  // they run in later frames, when the transform may be gone.
  const TransformSlots slots(transform);
  return Tween::To([slots, slot] { return slots.Read(slot); },
                   [slots, slot](glm::vec3 value) { slots.Write(slot, value); }, to, duration)
      .SetTarget(transform);
}

// The axis indexes a glm::vec3, so it must be 0, 1 or 2 for x, y or z.
Tween AxisTween(Transform& transform, VectorSlot slot, int axis, float to, float duration) {
  const TransformSlots slots(transform);
  return Tween::To([slots, slot, axis] { return slots.Read(slot)[axis]; },
                   [slots, slot, axis](float value) {
                     // The whole vector is read again at each step and only one axis replaced, so
                     // a DoMoveX and a DoMoveY can run on one object together. Writing back a
                     // vector saved at the start would undo the other tween's work.
                     glm::vec3 placed = slots.Read(slot);
                     placed[axis] = value;
                     slots.Write(slot, placed);
                   },
                   to, duration)
      .SetTarget(transform);
}

Tween RotationTween(Transform& transform, RotationSlot slot, glm::quat to, float duration) {
  const TransformSlots slots(transform);
  return Tween::To([slots, slot] { return slots.Read(slot); },
                   [slots, slot](glm::quat value) { slots.Write(slot, value); }, to, duration)
      .SetTarget(transform);
}

// The angles are tweened, not the rotation, so a turn past 360° keeps turning.
Tween EulerTween(Transform& transform, RotationSlot slot, glm::vec3 degrees, float duration) {
  // The start angles come from converting the current rotation, so they are whichever Euler angles
  // that conversion gives, not necessarily those last set.
  const TransformSlots slots(transform);
  return Tween::To([slots, slot] { return EulerFromQuat(slots.Read(slot)); },
                   [slots, slot](glm::vec3 value) { slots.Write(slot, QuatFromEuler(value)); }, degrees, duration)
      .SetTarget(transform);
}

Tween Rotate(Transform& transform, RotationSlot slot, glm::vec3 degrees, float duration, RotateMode mode) {
  // From 0 to 270 about y, Fast turns 90 degrees the other way, as that is shorter, while
  // FastBeyond360 goes through all 270. LocalAxisAdd treats the angles as an amount to turn by,
  // not as a rotation to reach. Fast leaves the switch and is handled below it.
  switch (mode) {
    case RotateMode::FastBeyond360: return EulerTween(transform, slot, degrees, duration);
    case RotateMode::LocalAxisAdd:
      return Tween::Animate(std::make_unique<AxisTurnMotion>(transform, slot, degrees), duration).SetTarget(transform);
    case RotateMode::Fast: break;
  }
  return RotationTween(transform, slot, QuatFromEuler(degrees), duration);
}

Tween Jump(Transform& transform, VectorSlot slot, glm::vec3 to, float height, int jumps, float duration) {
  return Tween::Animate(std::make_unique<JumpMotion>(transform, slot, to, height, jumps), duration)
      .SetTarget(transform);
}

}  // namespace

Tween DoMove(Transform& t, glm::vec3 to, float d) { return VectorTween(t, VectorSlot::Position, to, d); }
Tween DoLocalMove(Transform& t, glm::vec3 to, float d) { return VectorTween(t, VectorSlot::LocalPosition, to, d); }
Tween DoMoveX(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::Position, 0, to, d); }
Tween DoMoveY(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::Position, 1, to, d); }
Tween DoMoveZ(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::Position, 2, to, d); }
Tween DoLocalMoveX(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::LocalPosition, 0, to, d); }
Tween DoLocalMoveY(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::LocalPosition, 1, to, d); }
Tween DoLocalMoveZ(Transform& t, float to, float d) { return AxisTween(t, VectorSlot::LocalPosition, 2, to, d); }

Tween DoJump(Transform& t, glm::vec3 to, float height, int jumps, float d) {
  return Jump(t, VectorSlot::Position, to, height, jumps, d);
}
Tween DoLocalJump(Transform& t, glm::vec3 to, float height, int jumps, float d) {
  return Jump(t, VectorSlot::LocalPosition, to, height, jumps, d);
}

Tween DoRotate(Transform& t, glm::vec3 degrees, float d, RotateMode mode) {
  return Rotate(t, RotationSlot::Rotation, degrees, d, mode);
}
Tween DoLocalRotate(Transform& t, glm::vec3 degrees, float d, RotateMode mode) {
  return Rotate(t, RotationSlot::LocalRotation, degrees, d, mode);
}
Tween DoRotateQuaternion(Transform& t, glm::quat to, float d) {
  return RotationTween(t, RotationSlot::Rotation, to, d);
}
Tween DoLocalRotateQuaternion(Transform& t, glm::quat to, float d) {
  return RotationTween(t, RotationSlot::LocalRotation, to, d);
}
Tween DoLookAt(Transform& t, glm::vec3 worldPoint, float d, glm::vec3 up) {
  // The direction to the point is worked out when the motion begins, so an object that moves
  // during the delay still turns from its new place.
  return Tween::Animate(std::make_unique<LookAtMotion>(t, worldPoint, up), d).SetTarget(t);
}

Tween DoScale(Transform& t, float to, float d) { return VectorTween(t, VectorSlot::LocalScale, glm::vec3(to), d); }
Tween DoScale(Transform& t, glm::vec3 to, float d) { return VectorTween(t, VectorSlot::LocalScale, to, d); }

Tween DoValue(float from, float to, float d, std::function<void(float)> onValue) {
  // The getter gives back the fixed start. With no target set, the tween does not end with any
  // object; a caller whose callback uses one must kill the tween or set a target itself.
  return Tween::To([from] { return from; }, std::move(onValue), to, d);
}

}  // namespace engine
