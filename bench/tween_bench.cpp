// One tween phase with many running tweens. Global new is counted so the
// report shows that a phase allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_count.h"
#include "engine/core/host.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Endless yoyos of assorted lengths, so every tween stays alive and busy.
void RunPhases(benchmark::State& state, engine::TweenSystem& tweens, int count) {
  tweens.Update(kFrame, kFrame);  // the first phase captures start values
  const long before = bench::AllocationCount();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["allocs_per_phase"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}

void FloatTweens(benchmark::State& state) {
  engine::Host host;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    float* value = &values[i];
    engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1, 0.5f + 0.1f * (i % 11))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  RunPhases(state, engine::Tweens(), count);
  benchmark::DoNotOptimize(values.data());
}

// Tweens bound to objects moving their transforms: a handle lookup per tween and frame.
void TransformMoves(benchmark::State& state) {
  engine::Host host;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = host.CreateObject("mover")->GetTransform();
    engine::DoMove(t, glm::vec3(i % 13, 1, 2), 0.5f + 0.1f * (i % 11)).SetLoops(-1, engine::LoopType::Yoyo);
  }
  RunPhases(state, engine::Tweens(), count);
}

BENCHMARK(FloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
