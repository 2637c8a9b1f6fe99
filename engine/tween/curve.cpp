/*
 * Builds keyframe curves and evaluates them at a time. The constructor sorts the keys and AddKey
 * inserts each new one in place, because the binary search in SearchKeys works only on keys in
 * time order.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time would divide by zero here, so they get flat tangents instead.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // The upper bound puts a key after those with the same time, the order the constructor's stable
  // sort also keeps.
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, key);
}

int SearchKeys(const Keyframe* keys, int count, float time) {
  const Keyframe* after =
      std::upper_bound(keys, keys + count, time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(after - keys) - 1;
}

float AnimationCurve::Evaluate(float time) const {
  int segment = -1;
  return EvaluateKeys(keys_.data(), static_cast<int>(keys_.size()), time, segment);
}

}  // namespace engine
