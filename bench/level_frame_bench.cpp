// Simulation-only cost of one frame of the default content in the game as the
// program starts it: the main scene and level scene 1 loaded, the fader gone,
// the interface on, the save store on a real folder, nothing drawn.

#include <benchmark/benchmark.h>

#include "bench/support/frame_samples.h"
#include "bench/support/game_boot.h"
#include "engine/platform/log.h"

namespace {

void BM_DefaultLevelSimulationFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::BootedGame game;
  game.StepPastLevelLoad();
  engine::Host& host = game.Host();
  bench::FrameSamples samples;
  for (auto _ : state) samples.Time([&] { host.Step(1.0f / 60); });
  state.counters["frame_us"] = samples.MedianMicroseconds();
  state.counters["share_of_60fps_frame"] = samples.MedianMicroseconds() / bench::kFrameBudgetMicroseconds;
  state.counters["objects"] = static_cast<double>(host.Objects().size());
}
BENCHMARK(BM_DefaultLevelSimulationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
