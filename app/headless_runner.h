#pragma once
#include "app/game_session.h"

namespace app {

// Runs the game without a window at 60 frames per second of game time, as fast
// as the machine allows. Returns the exit code.
int RunHeadless(GameSession& session, double seconds);

}  // namespace app
