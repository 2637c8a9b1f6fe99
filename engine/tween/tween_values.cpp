#include "engine/tween/tween_values.h"

namespace engine {

glm::quat TweenValues<glm::quat>::Lerp(const glm::quat& a, const glm::quat& b, float p) {
  if (p >= 0 && p <= 1) return glm::normalize(glm::slerp(a, b, p));
  // Beyond the ends slerp's weights stop meaning anything: turn on about the same axis.
  glm::quat delta = b * glm::inverse(a);
  if (delta.w < 0) delta = -delta;
  const float angle = glm::angle(delta);
  if (angle < 1e-6f) return a;
  return glm::normalize(glm::angleAxis(angle * p, glm::axis(delta)) * a);
}

}  // namespace engine
