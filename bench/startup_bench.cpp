// Start-up to the first drawn frame, as the program does it: the drawing
// surface (off-screen, or a window when there is a display), the game booted
// with the main scene, the renderer attached and one frame stepped and drawn
// (finished with glFinish, or shown). Each phase is a counter. Goals: the
// first frame within 0.2 s off-screen and 0.3 s in a window. Each benchmark
// runs once: only the first start in a process is cold, so run one of them per
// process (--benchmark_filter) for the figure that counts.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/game_boot.h"
#include "engine/platform/log.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  double surfaceMs = 0, bootMs = 0, frameMs = 0, totalMs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    engine::OffscreenSurface surface;
    std::string error;
    if (!surface.Create(540, 960, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    surfaceMs = MillisecondsSince(start);
    bench::BootedGame game({540, 960});
    bootMs = MillisecondsSince(start) - surfaceMs;
    engine::Renderer& renderer = engine::AttachRenderer(game.Host(), surface);
    game.Host().Step(1.0f / 60);
    glFinish();
    totalMs = MillisecondsSince(start);
    frameMs = totalMs - surfaceMs - bootMs;
    renderer.Attach(nullptr);
  }
  state.counters["surface_ms"] = surfaceMs;
  state.counters["boot_ms"] = bootMs;
  state.counters["first_frame_ms"] = frameMs;
  state.counters["total_ms"] = totalMs;
  state.counters["of_goal_200ms"] = totalMs / 200;
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowStartupToFirstFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  double windowMs = 0, totalMs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    engine::Window window;
    engine::WindowOptions look;
    look.width = 540;
    look.height = 960;
    std::string error;
    if (!window.Open(look, error)) {
      state.SkipWithError(("no display: " + error).c_str());
      return;
    }
    windowMs = MillisecondsSince(start);
    bench::BootedGame game({540, 960});
    window.SetInput(&game.Host().GetInput());
    engine::Renderer& renderer = engine::AttachRenderer(game.Host(), window);
    window.PollEvents();
    game.Host().Step(1.0f / 60);
    window.SwapBuffers();
    glFinish();
    totalMs = MillisecondsSince(start);
    renderer.Attach(nullptr);
    window.SetInput(nullptr);
  }
  state.counters["window_ms"] = windowMs;
  state.counters["total_ms"] = totalMs;
  state.counters["of_goal_300ms"] = totalMs / 300;
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and building the first level scene (its prefabs included, read cold),
// as the fader asks for it once the main scene is up.
void BM_FirstLevelSceneLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  double loadMs = 0;
  for (auto _ : state) {
    bench::BootedGame game({540, 960});
    const Clock::time_point start = Clock::now();
    if (!game.Host().Scenes().LoadScene(1)) state.SkipWithError("the level scene did not load");
    loadMs = MillisecondsSince(start);
  }
  state.counters["level_load_ms"] = loadMs;
}
BENCHMARK(BM_FirstLevelSceneLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
