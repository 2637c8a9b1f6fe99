#pragma once
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
};

// The key `time` follows among keys sorted by time, for a time strictly inside them.
int SearchKeys(const Keyframe* keys, int count, float time);

// The value at `time` of keys sorted by time, as AnimationCurve::Evaluate
// gives it; `segment` is the key a previous evaluation ended in (any value
// will do; it is checked and updated), so a curve played forward frame by
// frame finds its keys without searching. Inline: clips call it per track and frame.
inline float EvaluateKeys(const Keyframe* keys, int count, float time, int& segment) {
  // The segment holds `time` when its key is at or before it and the next one
  // after it: exactly the one the search finds. A frame later it is mostly the
  // same one, else the next. Past the first key, as a time at it holds the first value.
  const auto holds = [&](int s) { return s >= 0 && s < count - 1 && keys[s].time <= time && time < keys[s + 1].time; };
  if (!holds(segment) || !(time > keys[0].time)) {
    if (count == 0) return 0;
    // Times at or before the first key, and times that are no number, hold the first value.
    if (!(time > keys[0].time)) return keys[0].value;
    if (time >= keys[count - 1].time) return keys[count - 1].value;
    if (!holds(++segment)) segment = SearchKeys(keys, count, time);
  }
  const Keyframe& a = keys[segment];
  const Keyframe& b = keys[segment + 1];
  const float span = b.time - a.time;
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// A curve of keyframes with tangents, evaluated as cubic Hermite segments and
// held at the end values outside its keys. Evaluating at a key's time gives
// that key's value exactly.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: 3t² − 2t³ on the unit square.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  // The same value, starting the search from `segment` (see EvaluateKeys).
  float Evaluate(float time, int& segment) const {
    return EvaluateKeys(keys_.data(), static_cast<int>(keys_.size()), time, segment);
  }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(Keyframe key);
  bool Empty() const { return keys_.empty(); }

  template <class V>
  void Reflect(V& v) {
    v("keys", keys_);
  }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
