#include "app/window_runner.h"

#include <iostream>

#include "app/frame_loop.h"
#include "app/game_session.h"
#include "app/session_input.h"
#include "app/stop_signals.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace app {
int RunWindow(const Options& options, const char* argv0) {
  // The window comes first: without a display nothing else should start.
  engine::Window window;
  engine::WindowOptions look;
  look.width = options.width;
  look.height = options.height;
  std::string error;
  if (!window.Open(look, error)) {
    std::cerr << "mergerow: no display available (" << error << "); use --headless or --screenshot out.png\n";
    return 2;
  }
  GameSession session;
  if (!session.Open(options, argv0, error)) {
    std::cerr << "mergerow: " << error << "\n";
    return 2;
  }
  engine::Host& host = session.Host();
  SessionInput& input = session.Input();
  window.SetInput(&host.GetInput());
  engine::Renderer& renderer = engine::AttachRenderer(host, window);
  CatchStopSignals();
  engine::RunWindowLoop(
      host, window,
      [&] {
        input.BeforeFrame(host);
        return !StopRequested();
      },
      [&](float realStep) { return input.StepFor(host, realStep); });
  // The renderer's GL objects live in the window's context: free them while it exists.
  renderer.Attach(nullptr);
  window.SetInput(nullptr);
  return session.Close() ? 0 : 2;
}

}  // namespace app
