/*
 * Turns a linear fraction of a tween into an eased one and gives eases their printable names.
 * EaseValue handles the ends itself and passes only fractions strictly between 0 and 1 to Shape,
 * which picks the formula, so the helpers need not cope with values outside that range. Most
 * in-out shapes squeeze the in form into the first half and the out form into the second, meeting
 * at 0.5. Nothing here keeps state.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Multiplies n − 1 times, so n must be at least 1; a smaller n returns t unchanged.
float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// With n = 2, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 − 0.5² / 2 = 0.875.
float InOutPower(float t, int n) { return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2; }

// At t = 0 this would give 2^-10, about 0.001, so it relies on EaseValue to return a true 0 there.
float InExpo(float t) { return std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) { return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2; }

float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

// Elastic: a decaying sine with a period of 0.3 of the tween (0.45 for in-out).
float InElastic(float t) { return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3)); }
float OutElastic(float t) { return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1; }
float InOutElastic(float t) {
  // Both halves share this sine. At t = 0.5 it is sin(−π/2) = −1, which makes each half come to
  // 0.5, so the curve has no jump.
  const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

// The result is negative while t < s / (s + 1), about 0.63 for the default overshoot, so callers
// must accept fractions below 0; OutBack likewise rises above 1.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) {
  const float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float overshoot) {
  const float s = overshoot * 1.525f;
  if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
  const float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// Four parabolas of equal curvature, each shifted to its own centre and lifted so that it meets
// its neighbours at 1. The second runs from 1/d to 2/d around 1.5/d: at its edges n · (0.5/d)² =
// 0.25, plus 0.75 gives 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

// An odd number of half-waves ends on the end value: 2n − 1 half-waves visit it n times.
float Flash(float t, float visits) {
  // A count below 1 or NaN becomes 1. With 2 visits there are 3 half-waves: the value reaches 1 at
  // t = 1/3, returns to 0 at 2/3 and ends on 1.
  const float count = visits >= 1 ? std::round(visits) : 1;
  return (1 - std::cos(kPi * (2 * count - 1) * t)) / 2;
}

// Only the Back shapes and Flash read the amplitude.
float Shape(Ease ease, float t, float amplitude) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t, amplitude);
    case Ease::OutBack: return OutBack(t, amplitude);
    case Ease::InOutBack: return InOutBack(t, amplitude);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
    case Ease::Flash: return Flash(t, amplitude);
  }
  // Reached only by an Ease value that matches no enumerator, which then behaves as linear.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float amplitude) {
  // The formulas only come close to their ends; pinning them makes the ends exact.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Shape(ease, t, amplitude);
}

float EaseValue(Ease ease, float t) {
  // Flash reads the amplitude as a count and Back as an overshoot, so the default depends on the
  // ease.
  return EaseValue(ease, t, ease == Ease::Flash ? kDefaultFlashCount : kDefaultBackOvershoot);
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must match the Ease declaration exactly; a new ease
  // needs its name at the same place.
  static const char* const names[] = {
      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
      "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
      "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
      "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "Flash"};
  const int index = static_cast<int>(ease);
  return index >= 0 && index < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[index] : "Unknown";
}

}  // namespace engine
