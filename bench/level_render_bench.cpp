// Off-screen frames of the default content (main scene and level 1, after the
// fader has uncovered it) on the software rasteriser, at 540×960 and
// 1080×1920. Each frame is a whole host step including drawing, finished with
// glFinish, so the time is what a player's frame costs.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/visuals/float_and_fade.h"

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
  engine::Host host;
  host.GetInput().SetScreenSize(glm::vec2(width, height));
  engine::Ui();
  engine::Tweens();
  game::BakeGamePictures();
  host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
  host.Scenes().LoadScene(0);
  for (int i = 0; i < 120; ++i) host.Step(1.0f / 60);
  engine::Renderer& renderer = engine::AttachRenderer(host, surface);
  host.Step(1.0f / 60);
  glFinish();
  for (auto _ : state) {
    host.Step(1.0f / 60);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  renderer.Attach(nullptr);
}
BENCHMARK(BM_DefaultLevelFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
