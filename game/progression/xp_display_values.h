#pragma once
#include <string>

#include "game/progression/level_controller.h"

namespace game {

// What the XP bars show, read fresh from the controller at every redraw.

// Share of the current level's XP gathered: 0 for a threshold of 0.
inline float XpFill(const LevelController& xp) { return xp.GetLEvelProgressNOrmalized(); }

// "7 / 15": the XP gathered and the XP the level needs.
inline std::string XpCountText(const LevelController& xp) {
  return std::to_string(xp.GetCurrentXp()) + " / " + std::to_string(xp.GetXpToReachNextLevel());
}

}  // namespace game
