#pragma once

namespace engine {

// The standard easing shapes. Every one maps 0 to 0 and 1 to 1 exactly, so a
// tween's last step lands on its end value whatever the shape.
// One family per line.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // Swings between start and end, reaching the end `amplitude` times (2 by default).
  Flash,
};
// clang-format on

// What the amplitude means: Back's overshoot and Flash's number of visits to the end.
constexpr float kDefaultBackOvershoot = 1.70158f;
constexpr float kDefaultFlashCount = 2;

// The eased fraction at t in [0, 1]; t outside that range (or NaN) is clamped.
float EaseValue(Ease ease, float t);
float EaseValue(Ease ease, float t, float amplitude);

const char* EaseName(Ease ease);

}  // namespace engine
