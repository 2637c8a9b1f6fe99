#pragma once
#include <memory>

#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween shapes its time: one of the standard eases, or a designer curve
// read across its keys (first key's time at the start, last key's at the end).
// A curve's values are used as they are, so one that ends away from 1 ends the
// tween away from its end value (a punch made of keys returns to the start).
class Easing {
 public:
  Easing() = default;
  Easing(Ease ease);  // NOLINT: an ease is an easing
  Easing(Ease ease, float amplitude);
  // The curve is copied; copies of the easing share it.
  explicit Easing(const AnimationCurve& curve);

  float Evaluate(float t) const;
  bool IsCurve() const { return curve_ != nullptr; }
  bool IsLinear() const { return !curve_ && ease_ == Ease::Linear; }
  Ease GetEase() const { return ease_; }

 private:
  Ease ease_ = Ease::OutQuad;
  float amplitude_ = kDefaultBackOvershoot;
  std::shared_ptr<const AnimationCurve> curve_;
};

}  // namespace engine
