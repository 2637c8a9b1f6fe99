// Simulation-only cost of one frame of the default content: the main scene and
// level scene 1 loaded, the fader gone, nothing drawn.

#include <benchmark/benchmark.h>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_DefaultLevelSimulationFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Host host;
  host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
  host.Scenes().LoadScene(0);
  for (int i = 0; i < 180; ++i) host.Step(1.0f / 60);  // past the level load and the fader
  for (auto _ : state) host.Step(1.0f / 60);
  state.counters["objects"] = static_cast<double>(host.Objects().size());
}
BENCHMARK(BM_DefaultLevelSimulationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
