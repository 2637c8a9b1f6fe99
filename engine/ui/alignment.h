#pragma once
#include "engine/data/enum_json.h"

namespace engine::ui {

// Where content sits inside its rectangle (text, layout groups). Scene files
// name it ("middleCenter"); an integer in this order is read too.
// clang-format off: the grid reads as it lays out
enum class Alignment : int {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// clang-format on

ENGINE_ENUM_JSON(Alignment, "alignment", "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                 "middleRight", "lowerLeft", "lowerCenter", "lowerRight")

// A value outside the list (set by code) reads as UpperLeft.
inline int AlignmentIndex(Alignment a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i <= 8 ? i : 0;
}
// 0 left, 0.5 centre, 1 right.
inline float HorizontalFactor(Alignment a) { return static_cast<float>(AlignmentIndex(a) % 3) * 0.5f; }
// Measured from the bottom: 1 upper, 0.5 middle, 0 lower.
inline float VerticalFactor(Alignment a) { return 1.0f - static_cast<float>(AlignmentIndex(a) / 3) * 0.5f; }

}  // namespace engine::ui
