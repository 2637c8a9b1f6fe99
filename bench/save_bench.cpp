// Writing and reading the save document with 1,000 dishes lying in the world,
// against nlohmann::json on the identical document: nlohmann's document is our
// text parsed, so it holds every field with the same values, and only its
// dump() (or parse()) is timed. Goals: writing ≥ 3× nlohmann's dump() and
// ≥ 200 MB/s; reading ≥ 4× nlohmann's parse() and ≥ 50 MB/s.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/support/frame_samples.h"
#include "engine/data/json.h"
#include "game/save/save_load_data.h"

namespace {

game::SaveLoadData MakeDocument() {
  game::SaveLoadData d;
  d.Game.Coins.Mutable() = 125400;
  auto& dishes = d.ruleThemAllData.resources.Mutable();
  for (int i = 0; i < 1000; ++i) {
    const float f = static_cast<float>(i);
    dishes.emplace_back(glm::vec3(f * 0.25f - 12.5f, 0.5f, f * 0.125f + 3.75f), glm::quat(1, 0, 0, 0),
                        static_cast<game::ResourceTier>(i % 5), static_cast<game::ResourceType>(i % 9),
                        static_cast<game::StageTier>(i % 3));
  }
  return d;
}

// The same document as nlohmann holds it; stops the run if it differs from ours.
nlohmann::json NlohmannDocument(benchmark::State& state, const std::string& ours) {
  nlohmann::json doc = nlohmann::json::parse(ours);
  game::SaveLoadData back;
  if (!engine::FromJson(doc.dump(), back) || engine::ToJson(back) != ours)
    state.SkipWithError("nlohmann's document differs from ours");
  return doc;
}

void BM_WriteSave(benchmark::State& state) {
  const game::SaveLoadData d = MakeDocument();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::ToJson(d);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMicrosecond);

void BM_NlohmannDumpSave(benchmark::State& state) {
  const std::string ours = engine::ToJson(MakeDocument());
  const nlohmann::json doc = NlohmannDocument(state, ours);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = doc.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannDumpSave)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  for (auto _ : state) {
    game::SaveLoadData d;
    const bool ok = engine::FromJson(text, d);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParseSave(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseSave)->Unit(benchmark::kMicrosecond);

void SetRatioCounters(benchmark::State& state, const bench::FrameSamples& ours, const bench::FrameSamples& theirs,
                      size_t bytes) {
  const double o = ours.MedianMicroseconds(), t = theirs.MedianMicroseconds();
  state.counters["ours_us"] = o;
  state.counters["nlohmann_us"] = t;
  state.counters["ours_MB_per_s"] = o > 0 ? static_cast<double>(bytes) / o : 0;
  state.counters["speedup"] = o > 0 ? t / o : 0;
}

// Both writers in turn on each iteration, so the ratio survives a busy machine.
// Goal: speedup ≥ 3.
void BM_WriterAgainstNlohmannDump(benchmark::State& state) {
  const game::SaveLoadData d = MakeDocument();
  const std::string reference = engine::ToJson(d);
  const nlohmann::json doc = NlohmannDocument(state, reference);
  bench::FrameSamples ours, theirs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ours.Time([&] { return engine::ToJson(d); }));
    benchmark::DoNotOptimize(theirs.Time([&] { return doc.dump(); }));
  }
  SetRatioCounters(state, ours, theirs, reference.size());
}
BENCHMARK(BM_WriterAgainstNlohmannDump)->Unit(benchmark::kMicrosecond);

// Both readers in turn on each iteration. Goal: speedup ≥ 4.
void BM_ReaderAgainstNlohmannParse(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  bench::FrameSamples ours, theirs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ours.Time([&] {
      game::SaveLoadData d;
      return engine::FromJson(text, d);
    }));
    benchmark::DoNotOptimize(theirs.Time([&] { return nlohmann::json::parse(text); }));
  }
  SetRatioCounters(state, ours, theirs, text.size());
}
BENCHMARK(BM_ReaderAgainstNlohmannParse)->Unit(benchmark::kMicrosecond);

}  // namespace
