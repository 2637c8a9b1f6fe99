// Recording a long session: every event is added as the frame takes it, so
// adding must stay cheap however long the list has grown.
// Replaying an input file: the heap a whole replay needs at its peak must not
// grow with the file's length (goal: the 4× file's peak at most that of the 1×).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/platform/input_script.h"

namespace {

// Live heap bytes of this program, and the most there were since the last reset.
std::atomic<size_t> liveBytes{0}, peakBytes{0};

void Counted(void* p) {
  const size_t live = liveBytes += malloc_usable_size(p);
  size_t peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
}

}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see
// that through the inlined standard containers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Counted(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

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

// A session as the program records it: drags of four moves a frame, a tap
// now and then, each frame's step. 80,000 events make a file of about 4.6 MB.
constexpr int64_t kEventsOfOneLength = 80000;

std::filesystem::path RecordedFile(int64_t events) {
  const auto path = std::filesystem::temp_directory_path() / ("mr-bench-input-" + std::to_string(events) + ".json");
  if (std::filesystem::exists(path)) return path;
  engine::InputScript recording;
  for (int64_t i = 0; i < events; ++i) {
    const auto kind = i % 97 == 0 ? engine::InputEvent::Kind::PointerDown : engine::InputEvent::Kind::PointerMove;
    recording.Add(i / 4 + 1, {kind, {float(i % 1080) + 0.25f, float(i % 1920) + 0.5f}, engine::Key::Unknown, 0});
    if (i % 4 == 0) recording.AddStep(i % 8 == 0 ? 1.0f / 60 : 0.0171f);
  }
  std::string error;
  if (!recording.Save(path, &error)) std::abort();
  return path;
}

struct ReplayCost {
  double peakKiB = 0;
  double fileMiB = 0;
};

// Loads the file and replays every frame of it, as the program does; the
// heap's peak above what was live before.
ReplayCost Replay(const std::filesystem::path& file) {
  engine::Input input;
  const size_t before = liveBytes.load();
  peakBytes = before;
  {
    engine::InputScript script;
    std::string error;
    if (!script.Load(file, &error)) std::abort();
    for (int64_t frame = 1; frame <= script.LastFrame(); ++frame) {
      benchmark::DoNotOptimize(script.StepOf(frame, 1.0f / 60));
      script.Feed(input, frame);
      input.BeginFrame();
    }
  }
  return {static_cast<double>(peakBytes.load() - before) / 1024,
          static_cast<double>(std::filesystem::file_size(file)) / (1024 * 1024)};
}

void BM_ReplayFile(benchmark::State& state) {
  const auto file = RecordedFile(kEventsOfOneLength * state.range(0));
  ReplayCost cost;
  for (auto _ : state) cost = Replay(file);
  state.counters["file_MiB"] = cost.fileMiB;
  state.counters["peak_heap_KiB"] = cost.peakKiB;
  state.SetItemsProcessed(state.iterations() * kEventsOfOneLength * state.range(0));
}
BENCHMARK(BM_ReplayFile)->ArgName("length")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The flat line: the peak of the 4× file against the 1× (1 is flat, 4 is a
// copy of the file or its events in memory).
void BM_ReplayPeakGrowth1xTo4x(benchmark::State& state) {
  ReplayCost one, four;
  for (auto _ : state) {
    one = Replay(RecordedFile(kEventsOfOneLength));
    four = Replay(RecordedFile(4 * kEventsOfOneLength));
  }
  state.counters["peak_1x_KiB"] = one.peakKiB;
  state.counters["peak_4x_KiB"] = four.peakKiB;
  state.counters["growth"] = one.peakKiB > 0 ? four.peakKiB / one.peakKiB : 0;
}
BENCHMARK(BM_ReplayPeakGrowth1xTo4x)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
