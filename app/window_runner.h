#pragma once
#include "app/options.h"

namespace app {

// Plays the game in a window until it is closed, then saves. With no display
// it prints one line pointing at --headless and --screenshot. Returns the exit code.
int RunWindow(const Options& options, const char* argv0);

}  // namespace app
