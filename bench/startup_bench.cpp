// Start-up to the first drawn frame off-screen, as the program does it: the
// drawing surface, the game booted with the main scene, the renderer
// attached and one frame stepped and drawn (finished with glFinish). Each
// phase is a counter. Goal: first frame within 0.2 s. Only the first
// repetition in a process is cold (driver and shader caches fill up), so run
// it with --benchmark_repetitions=1 for the figure that counts.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/game_boot.h"
#include "engine/platform/log.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/render/renderer.h"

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

}  // namespace
