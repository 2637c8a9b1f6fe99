// Recording a long session: every event is added as the frame takes it, so
// adding must stay cheap however long the list has grown.

#include <benchmark/benchmark.h>

#include "engine/platform/input_script.h"

namespace {

void BM_RecordEvents(benchmark::State& state) {
  const int64_t events = state.range(0);
  for (auto _ : state) {
    engine::InputScript recording;
    for (int64_t i = 0; i < events; ++i) {
      recording.Add(i / 4 + 1, {engine::InputEvent::Kind::PointerMove, {float(i % 540), 480}, engine::Key::Unknown, 0});
      if (i % 4 == 0) recording.AddStep(1.0f / 60);
    }
    benchmark::DoNotOptimize(recording.Events().data());
  }
  state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_RecordEvents)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
