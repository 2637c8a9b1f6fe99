// Per-frame cost of the host: components whose update hook is empty, and
// routines that each wait one frame. The cost must grow linearly: 10,000 costs
// at most 12 × the cost of 1,000.

#include <benchmark/benchmark.h>

#include "engine/core/host.h"

namespace {

class Idle : public engine::Component {
 protected:
  void OnUpdate() override {}
};

class Waiter : public engine::Component {};

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame();
}

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  engine::Host host;
  for (int64_t i = 0; i < state.range(0); ++i) host.CreateObject("idle")->AddComponent<Idle>();
  host.Step(1.0f / 60);
  for (auto _ : state) host.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesWaitingOneFrame(benchmark::State& state) {
  engine::Host host;
  auto* holder = host.CreateObject("holder")->AddComponent<Waiter>();
  for (int64_t i = 0; i < state.range(0); ++i) holder->StartRoutine(EveryFrame());
  host.Step(1.0f / 60);
  for (auto _ : state) host.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutinesWaitingOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
