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
  // The same value, starting the search from `segment`, the key a previous
  // evaluation ended in (any value will do; it is checked and updated): a
  // curve played forward frame by frame finds its keys without searching.
  float Evaluate(float time, int& segment) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(Keyframe key);
  bool Empty() const { return keys_.empty(); }

  template <class V>
  void Reflect(V& v) {
    v("keys", keys_);
  }

 private:
  // The key `time` follows, for a time strictly inside the keys.
  int SegmentAt(float time) const;
  float Segment(int first, float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
