#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How a tweened value moves: Lerp at any progress (below 0 or past 1 for
// overshooting eases and incremental loops), and Add for relative end values.
template <class T>
struct TweenValues {
  static T Lerp(const T& a, const T& b, float p) { return a + (b - a) * p; }
  static T Add(const T& base, const T& offset) { return base + offset; }
};

// Rotations take the shorter way round; a relative end turns about the start's own axes.
template <>
struct TweenValues<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float p);
  static glm::quat Add(const glm::quat& base, const glm::quat& offset) { return glm::normalize(base * offset); }
};

}  // namespace engine
