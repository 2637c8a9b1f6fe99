#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// Shortcuts that tween a transform. Each is bound to the transform's object
// (it dies quietly with it; KillTweensOf(transform) finds it) and reads its
// start when it begins. Angles are Euler degrees.

enum class RotateMode {
  Fast,           // the shorter way to the rotation the angles give
  FastBeyond360,  // the angles themselves: 0 → 720 about y turns twice
  LocalAxisAdd,   // turns by the angles about the object's own axes
};

// ---- move ----
Tween DoMove(Transform& transform, glm::vec3 to, float duration);
Tween DoLocalMove(Transform& transform, glm::vec3 to, float duration);
Tween DoMoveX(Transform& transform, float to, float duration);
Tween DoMoveY(Transform& transform, float to, float duration);
Tween DoMoveZ(Transform& transform, float to, float duration);
Tween DoLocalMoveX(Transform& transform, float to, float duration);
Tween DoLocalMoveY(Transform& transform, float to, float duration);
Tween DoLocalMoveZ(Transform& transform, float to, float duration);
// Arcs of `height` along y; lands exactly on `to`.
Tween DoJump(Transform& transform, glm::vec3 to, float height, int jumps, float duration);
Tween DoLocalJump(Transform& transform, glm::vec3 to, float height, int jumps, float duration);

// ---- rotate ----
Tween DoRotate(Transform& transform, glm::vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& transform, glm::vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform& transform, glm::quat to, float duration);
Tween DoLocalRotateQuaternion(Transform& transform, glm::quat to, float duration);
Tween DoLookAt(Transform& transform, glm::vec3 worldPoint, float duration, glm::vec3 up = {0, 1, 0});

// ---- scale (local) ----
Tween DoScale(Transform& transform, float to, float duration);
Tween DoScale(Transform& transform, glm::vec3 to, float duration);

// ---- punch and shake (local placement; they end where they began; linear ease) ----
// vibrato: half-swings over the punch; elasticity 0..1: how far it swings back past the start.
Tween DoPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DoPunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DoPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// vibrato: shakes per second; randomness 0..180: degrees each shake may stray from the
// opposite of the last; fadeOut: the strength fades to nothing by the end.
Tween DoShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakeRotation(Transform& transform, float duration, float strengthDegrees = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DoShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// ---- plain value ----
// Calls `onValue` with a value going from `from` to `to`; bound to nothing.
Tween DoValue(float from, float to, float duration, std::function<void(float)> onValue);

}  // namespace engine
