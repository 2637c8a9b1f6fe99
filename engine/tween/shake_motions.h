#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/motion.h"
#include "engine/tween/transform_slots.h"

namespace engine {

// How far along the punch direction a punch is at fraction t: a sine of
// `vibrato` half-swings fading linearly to nothing, its swings past the start
// scaled by `elasticity` (0: never past the start, 1: as far as forward).
float PunchWave(float t, int vibrato, float elasticity);

// Offsets a shake passes through: zero at both ends and, between them, one
// point per shake, each roughly opposite the last (randomness: how many
// degrees it may stray from opposite), scaled by strength per axis and fading
// to nothing when asked. Drawn from the game's random numbers.
std::vector<glm::vec3> MakeShakePath(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut);
// The offset at fraction t along such a path.
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& path, float t);

// What a punch or shake offsets: position and scale add, rotation turns by
// the offset read as Euler degrees.
enum class ShakeChannel { Position, Rotation, Scale };

// Punches and shakes return to where they began; they act on local placement.
class PunchMotion final : public Motion {
 public:
  PunchMotion(const Transform& transform, ShakeChannel channel, glm::vec3 punch, int vibrato, float elasticity);
  void Begin(bool relative) override;
  void Apply(float progress) override;

 private:
  TransformSlots slots_;
  ShakeChannel channel_;
  glm::vec3 punch_;
  int vibrato_;
  float elasticity_;
  glm::vec3 startVector_{0};
  glm::quat startRotation_{1, 0, 0, 0};
};

class ShakeMotion final : public Motion {
 public:
  ShakeMotion(const Transform& transform, ShakeChannel channel, std::vector<glm::vec3> path);
  void Begin(bool relative) override;
  void Apply(float progress) override;

 private:
  TransformSlots slots_;
  ShakeChannel channel_;
  std::vector<glm::vec3> path_;
  glm::vec3 startVector_{0};
  glm::quat startRotation_{1, 0, 0, 0};
};

}  // namespace engine
