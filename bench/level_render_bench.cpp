// Off-screen frames of the default content (main scene and level 1, after the
// fader has uncovered it) on the software rasteriser, at 540×960 and
// 1080×1920, in the game as the program starts it. Each frame is a whole host
// step including drawing, finished with glFinish, so the time is what a
// player's frame costs. Goal: the 540×960 frame within 16.7 ms (60 fps).

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "bench/support/frame_samples.h"
#include "bench/support/game_boot.h"
#include "engine/platform/log.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/render/renderer.h"

namespace {

void BM_DefaultLevelFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::OffscreenSurface surface;
  std::string error;
  if (!surface.Create(width, height, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::LogCapture quiet;
  bench::BootedGame game(glm::vec2(width, height));
  game.StepPastLevelLoad();
  engine::Host& host = game.Host();
  engine::Renderer& renderer = engine::AttachRenderer(host, surface);
  host.Step(1.0f / 60);
  glFinish();
  bench::FrameSamples samples;
  for (auto _ : state) {
    samples.Time([&] {
      host.Step(1.0f / 60);
      glFinish();
    });
  }
  const double median = samples.MedianMicroseconds();
  state.counters["frame_ms"] = median / 1000;
  state.counters["of_60fps_budget"] = median / bench::kFrameBudgetMicroseconds;
  state.counters["fps"] = median > 0 ? 1e6 / median : 0;
  const engine::RenderStats& drawn = renderer.Stats();
  state.counters["draw_calls"] = drawn.drawCalls;
  state.counters["instances"] = drawn.instances;
  state.counters["meshes_visible"] = drawn.meshesVisible;
  state.counters["meshes_culled"] = drawn.meshesCulled;
  renderer.Attach(nullptr);
}
BENCHMARK(BM_DefaultLevelFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
