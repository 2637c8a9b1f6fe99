/*
 * Checks that the movement zone starts at height / 4.5, about 426.7 on a screen 1920 high.
 */
#include <gtest/gtest.h>

#include "game/player/player_controls.h"

TEST(MovementZone, StartsTwoNinthsUpTheScreen) {
  const double height = 1920;
  EXPECT_FALSE(game::IsInMovementZone(0.2 * height, height));
  EXPECT_TRUE(game::IsInMovementZone(0.25 * height, height));
  EXPECT_TRUE(game::IsInMovementZone(height / 4.5, height)) << "the edge itself counts";
}
