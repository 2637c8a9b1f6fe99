#include "engine/render/color_gradient.h"

namespace engine {

glm::vec4 ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1);
  // Keys are few (designer-made); a linear scan for the neighbours beats sorting.
  const GradientKey* before = nullptr;
  const GradientKey* after = nullptr;
  for (const GradientKey& k : keys) {
    if (k.time <= t && (!before || k.time >= before->time)) before = &k;
    if (k.time >= t && (!after || k.time < after->time)) after = &k;
  }
  if (!before) return after ? after->color : keys[0].color;  // after: t before every key; neither: NaN
  if (!after) return before->color;
  const float span = after->time - before->time;
  if (span <= 0) return before->color;
  return glm::mix(before->color, after->color, (t - before->time) / span);
}

ColorGradient ColorGradient::FromTo(const glm::vec4& from, const glm::vec4& to) {
  ColorGradient g;
  g.keys = {GradientKey{0, from}, GradientKey{1, to}};
  return g;
}

}  // namespace engine
