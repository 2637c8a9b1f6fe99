#include "engine/tween/easing.h"

namespace engine {

Easing::Easing(Ease ease) : Easing(ease, ease == Ease::Flash ? kDefaultFlashCount : kDefaultBackOvershoot) {}

Easing::Easing(Ease ease, float amplitude) : ease_(ease), amplitude_(amplitude) {}

Easing::Easing(const AnimationCurve& curve) : ease_(Ease::Linear), curve_(std::make_shared<AnimationCurve>(curve)) {}

float Easing::Evaluate(float t) const {
  if (!curve_) return EaseValue(ease_, t, amplitude_);
  const auto& keys = curve_->Keys();
  if (keys.empty()) return EaseValue(Ease::Linear, t);
  const float first = keys.front().time, last = keys.back().time;
  // The end keys are read at their own times so the ends come out exact.
  if (!(t > 0)) return curve_->Evaluate(first);
  if (t >= 1) return curve_->Evaluate(last);
  return curve_->Evaluate(first + (last - first) * t);
}

}  // namespace engine
