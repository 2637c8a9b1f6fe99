/*
 * Plays a session off-screen up to a requested time and writes its last frame as a PNG. The frames
 * before the last are stepped with no renderer attached; it is attached for the final step, whose
 * pixels are then read back from the surface. The order at the end matters: read the picture,
 * detach the renderer, close the session. A stop signal before the last frame gives exit code 2
 * and no picture.
 */
#include "app/screenshot_runner.h"

#include <iostream>
#include <vector>

#include "app/game_session.h"
#include "app/session_input.h"
#include "app/stop_signals.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/platform/png_writer.h"
#include "engine/render/renderer.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps to the requested time; only the last frame is drawn, after the state
// at that time. Nothing when a stop signal came first.
engine::Renderer* RunAndDraw(engine::Host& host, engine::OffscreenSurface& surface, double seconds,
                             SessionInput& input) {
  // Rounds to the nearest frame: 2 s give 120, of which the loop steps 119 and the last is stepped
  // with the renderer attached.
  const auto frames = static_cast<long long>(seconds * 60.0 + 0.5);
  for (long long i = 0; i + 1 < frames; ++i) {
    if (StopRequested()) return nullptr;
    input.BeforeFrame(host);
    host.Step(input.StepFor(host, kFrame));
  }
  engine::Renderer& renderer = engine::AttachRenderer(host, surface);
  if (frames > 0) {
    input.BeforeFrame(host);
    host.Step(input.StepFor(host, kFrame));
  } else {
    renderer.RenderFrame(host);  // zero seconds: the state right after loading
  }
  return &renderer;
}

bool SavePicture(const engine::OffscreenSurface& surface, const std::string& path, std::string& error) {
  std::vector<uint8_t> rgba;
  if (!surface.ReadPixels(rgba)) {
    error = "cannot read the off-screen picture back";
    return false;
  }
  // Pixels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so on.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a screenshot is opaque
  const glm::ivec2 size = surface.FramebufferSize();
  return engine::WritePng(path, size.x, size.y, rgba, true, error);
}

}  // namespace

int RunScreenshot(const Options& options, const char* argv0) {
  // Declared before the session, so it is destroyed after it on every return. Creating it first
  // also means that a machine that cannot draw fails before a throw-away directory is made.
  engine::OffscreenSurface surface;
  std::string error;
  if (!surface.Create(options.width, options.height, error)) {
    std::cerr << "mergerow: cannot draw off-screen (" << error << ")\n";
    return 2;
  }
  GameSession session;
  if (!session.Open(options, argv0, error)) {
    std::cerr << "mergerow: " << error << "\n";
    return 2;
  }
  engine::Host& host = session.Host();
  CatchStopSignals();
  engine::Renderer* renderer = RunAndDraw(host, surface, options.seconds, session.Input());
  if (!renderer) {
    session.Close();
    std::cerr << "mergerow: stopped by a signal before the picture was taken; no picture written\n";
    return 2;
  }
  const bool saved = SavePicture(surface, options.screenshot, error);
  renderer->Attach(nullptr);  // frees its GL objects while the surface's context exists
  session.Close();
  if (!saved) {
    std::cerr << "mergerow: " << error << "\n";
    return 2;
  }
  std::cout << "mergerow: wrote " << options.screenshot << " (" << options.width << "x" << options.height << ")\n";
  return 0;
}

}  // namespace app
