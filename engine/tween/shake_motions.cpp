/*
 * Moves a transform's position, scale or rotation away from its start value and back, as a
 * decaying punch or a random shake. Begin records the start values, and Apply adds an offset to
 * them, never to the current value, so frames do not build up drift. PunchWave computes its offset
 * directly, while a shake reads a path of random points made beforehand. Both offsets are zero at
 * the ends, so the motion finishes where it began.
 */
#include "engine/tween/shake_motions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/platform/random.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Picking the height evenly and then an angle around that ring spreads directions evenly over the
// sphere; picking two angles would crowd the poles.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2 * kPi);
  const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// `away` turned by up to `randomness` degrees about a random axis across it.
glm::vec3 Stray(Random& random, const glm::vec3& away, float randomness) {
  glm::vec3 axis = glm::cross(away, RandomDirection(random));
  // A direction nearly parallel to `away` gives almost no cross product, and normalizing that
  // would yield NaN. The y axis is tried next, then the x axis for when `away` lies along y
  // itself.
  if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(away, glm::vec3(0, 1, 0));
  if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1, 0, 0);
  const float degrees = random.Range(-randomness, randomness);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * away;
}

// Rotation also maps to the position slot; Apply handles that channel before it would write there.
VectorSlot VectorSlotOf(ShakeChannel channel) {
  return channel == ShakeChannel::Scale ? VectorSlot::LocalScale : VectorSlot::LocalPosition;
}

// Drops the whole loops from the progress, so 2.25 becomes 0.25 and a finished loop reads as 0.
float Fraction(float progress) { return progress - std::floor(progress); }

}  // namespace

// Vibrato is the number of half-waves. With 2 and elasticity 0.5, t = 0.25 gives 1 · 0.75 = 0.75,
// and t = 0.75 gives −0.5 · 0.25 = −0.125.
float PunchWave(float t, int vibrato, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  const float swing = std::sin(kPi * static_cast<float>(std::max(vibrato, 1)) * t);
  const float shaped = swing < 0 ? swing * std::clamp(elasticity, 0.0f, 1.0f) : swing;
  return shaped * (1 - t);
}

std::vector<glm::vec3> MakeShakePath(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Vibrato is points per second here: 10 over 0.5 s makes 5 segments and 6 points. Two is the
  // least that leaves a point between the fixed ends.
  const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  Random& random = GameRandom();
  std::vector<glm::vec3> path(segments + 1, glm::vec3(0));
  glm::vec3 direction = RandomDirection(random);
  for (int i = 1; i < segments; ++i) {
    // Each point lies roughly opposite the last, which makes the motion swing across the start;
    // the loop leaves the first and last points at zero.
    if (i > 1) direction = Stray(random, -direction, randomness);
    const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1;
    path[i] = direction * strength * fade;
  }
  return path;
}

glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& path, float t) {
  if (path.size() < 2 || !(t > 0) || t >= 1) return glm::vec3(0);
  const float along = t * static_cast<float>(path.size() - 1);
  // Rounding could put `along` on the last point, which has no successor to mix with. For 6
  // points, t = 0.5 gives 2.5, halfway between points 2 and 3.
  const size_t index = std::min(static_cast<size_t>(along), path.size() - 2);
  return glm::mix(path[index], path[index + 1], along - static_cast<float>(index));
}

// ---- punch ----

PunchMotion::PunchMotion(const Transform& transform, ShakeChannel channel, glm::vec3 punch, int vibrato,
                         float elasticity)
    : slots_(transform), channel_(channel), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

void PunchMotion::Begin(bool /*relative*/) {
  startVector_ = slots_.Read(VectorSlotOf(channel_));
  startRotation_ = slots_.Read(RotationSlot::LocalRotation);
}

void PunchMotion::Apply(float progress) {
  const glm::vec3 offset = punch_ * PunchWave(Fraction(progress), vibrato_, elasticity_);
  if (channel_ == ShakeChannel::Rotation) {
    // With the start rotation on the left, the offset turns about the object's own starting axes.
    slots_.Write(RotationSlot::LocalRotation, startRotation_ * QuatFromEuler(offset));
  } else {
    slots_.Write(VectorSlotOf(channel_), startVector_ + offset);
  }
}

// ---- shake ----

ShakeMotion::ShakeMotion(const Transform& transform, ShakeChannel channel, std::vector<glm::vec3> path)
    : slots_(transform), channel_(channel), path_(std::move(path)) {}

void ShakeMotion::Begin(bool /*relative*/) {
  startVector_ = slots_.Read(VectorSlotOf(channel_));
  startRotation_ = slots_.Read(RotationSlot::LocalRotation);
}

void ShakeMotion::Apply(float progress) {
  const glm::vec3 offset = ShakeOffsetAt(path_, Fraction(progress));
  if (channel_ == ShakeChannel::Rotation) {
    slots_.Write(RotationSlot::LocalRotation, startRotation_ * QuatFromEuler(offset));
  } else {
    slots_.Write(VectorSlotOf(channel_), startVector_ + offset);
  }
}

}  // namespace engine
