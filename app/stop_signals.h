#pragma once

namespace app {

// Ctrl+C (SIGINT) and a polite kill (SIGTERM) ask the running game to stop
// after the frame under way, so it ends like closing the window: the save is
// written. A second signal ends the program at once, for a run that hangs.
void CatchStopSignals();
bool StopRequested();

}  // namespace app
