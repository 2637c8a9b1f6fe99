/*
 * Carries one classified stroke to its listeners: both end points and the direction, None when the
 * stroke matched no vector.
 */
#pragma once
#include <glm/glm.hpp>

namespace game {

enum class SwipeDirection : int {
  None = 0,
  Up = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  UpRight = 5,
  UpLeft = 6,
  DownRight = 7,
  DownLeft = 8,
};

const char* SwipeDirectionName(SwipeDirection direction);

struct SwipeData {
  glm::vec2 StartPosition{0};
  glm::vec2 EndPosition{0};
  SwipeDirection Direction = SwipeDirection::None;
};

}  // namespace game
