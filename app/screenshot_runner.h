#pragma once
#include "app/options.h"

namespace app {

// Runs options.seconds of game time at 60 frames per second without any
// display, draws the last frame off-screen at options.width × height and
// writes it to options.screenshot as PNG. Returns the exit code.
int RunScreenshot(const Options& options, const char* argv0);

}  // namespace app
