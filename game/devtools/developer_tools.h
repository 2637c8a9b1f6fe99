#pragma once

namespace game {

// Whether the developer shortcuts that change the game (D drops a dish, F
// gives XP, E plays every effect) are on. Off in normal play; the program's
// --dev switch turns them on.
struct DeveloperTools {
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace game
