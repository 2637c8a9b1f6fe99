#pragma once
#include <functional>

namespace engine {

class Host;
class Window;

// Runs the host in the window until it is closed or `keepGoing` says no:
// each turn polls events, steps the host with the real time passed (clamped
// to the clock's maximum frame time) or what `chooseStep` makes of it (a
// replay's recorded step), lets the renderer draw in the host's render phase,
// swaps, and paces to Clock::TargetFrameRate() by sleeping (-1 or 0: wait for
// the display's refresh instead). Returns the frames run.
long long RunWindowLoop(Host& host, Window& window, const std::function<bool()>& keepGoing = {},
                        const std::function<float(float realStep)>& chooseStep = {});

}  // namespace engine
