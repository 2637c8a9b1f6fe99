#include "app/window_runner.h"

#include <csignal>
#include <iostream>

#include "app/game_session.h"
#include "app/session_input.h"
#include "app/frame_loop.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace app {
namespace {
// Ctrl+C or a polite kill ends the loop like closing the window, so the save is written.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
}  // namespace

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
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  engine::RunWindowLoop(host, window, [&] {
    input.BeforeFrame(host);
    return stopRequested == 0;
  });
  // The renderer's GL objects live in the window's context: free them while it exists.
  renderer.Attach(nullptr);
  window.SetInput(nullptr);
  return session.Close() ? 0 : 2;
}

}  // namespace app
