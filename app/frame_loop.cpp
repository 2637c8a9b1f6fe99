#include "app/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/host.h"
#include "engine/platform/window.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Sleeps until the frame's slot at the target rate ends; a frame that ran
// late starts the next slot from now rather than rushing to catch up.
void Pace(SteadyClock::time_point& slotStart, int targetFps) {
  if (targetFps <= 0) return;
  const auto slot = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  const auto next = slotStart + slot;
  const auto now = SteadyClock::now();
  if (next > now) std::this_thread::sleep_until(next);
  slotStart = std::max(next, now);
}

}  // namespace

long long RunWindowLoop(Host& host, Window& window, const std::function<bool()>& keepGoing,
                        const std::function<float(float)>& chooseStep) {
  long long frames = 0;
  int swapInterval = -2;  // unknown, so the first frame sets it
  auto last = SteadyClock::now();
  auto slotStart = last;
  while (!window.ShouldClose() && (!keepGoing || keepGoing())) {
    const int target = host.GetClock().TargetFrameRate();
    const int wantedInterval = target > 0 ? 0 : 1;
    if (wantedInterval != swapInterval) window.SetSwapInterval(swapInterval = wantedInterval);
    window.PollEvents();
    const auto now = SteadyClock::now();
    const float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    const float step = std::clamp(elapsed, 0.0f, host.GetClock().MaximumDeltaTime());
    host.Step(chooseStep ? chooseStep(step) : step);
    window.SwapBuffers();
    ++frames;
    Pace(slotStart, target);
  }
  return frames;
}

}  // namespace engine
