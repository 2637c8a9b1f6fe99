// Writing and reading the save document with 1,000 dishes lying in the world.
// Compares our writer with building the same document as nlohmann::json and
// dumping it, in the same run. Goals: writing ≥ 3× nlohmann and ≥ 200 MB/s;
// reading ≥ 50 MB/s.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/data/json.h"
#include "game/core/save_load_data.h"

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

template <class T>
nlohmann::json Wrap(const T& v) {
  return nlohmann::json{{"Value", v}};
}

nlohmann::json BuildNlohmann(const game::SaveLoadData& d) {
  using nlohmann::json;
  const auto& r = d.ruleThemAllData;
  json dishes = json::array();
  for (const auto& e : r.resources.Value()) {
    json entry = json::object();
    entry["position"] = e.position.Vector();
    entry["rotation"] = e.rotation.Vector();
    entry["tier"] = static_cast<int>(e.tier);
    entry["type"] = static_cast<int>(e.type);
    entry["stagePosition"] = static_cast<int>(e.stagePosition);
    dishes.push_back(std::move(entry));
  }
  json record = json::object();
  record["currentStage"] = Wrap(r.currentStage.Value());
  record["currentQuest"] = Wrap(r.currentQuest.Value());
  record["currentProgress"] = Wrap(r.currentProgress.Value());
  record["playerLevel"] = Wrap(r.playerLevel.Value());
  record["xpToReachNextLevel"] = nullptr;
  record["playerXp"] = Wrap(r.playerXp.Value());
  record["isNewbie"] = Wrap(r.isNewbie.Value());
  record["crates"] = Wrap(r.crates.Value().Vector());
  record["playerPositon"] = Wrap(r.playerPositon.Value());
  record["resources"] = json{{"Value", std::move(dishes)}};
  record["quests"] = json{{"Value", json::array()}};
  record["currentPlatformTier"] = Wrap(static_cast<int>(r.currentPlatformTier.Value()));
  record["currentWorldTier"] = Wrap(static_cast<int>(r.currentWorldTier.Value()));
  json doc = json::object();
  doc["Game"] = {{"Level", Wrap(d.Game.Level.Value())}, {"Coins", Wrap(d.Game.Coins.Value())}};
  doc["Settings"] = {{"SoundEnabled", Wrap(d.Settings.SoundEnabled.Value())},
                     {"VibrationEnabled", Wrap(d.Settings.VibrationEnabled.Value())}};
  doc["ruleThemAllData"] = std::move(record);
  doc["PlatformButtonData"] = {{"PlatformList", json::array()}};
  doc["SaveRestarauntData"] = {{"saveData", json::array()}};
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

void BM_NlohmannBuildAndDumpSave(benchmark::State& state) {
  const game::SaveLoadData d = MakeDocument();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = BuildNlohmann(d).dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannBuildAndDumpSave)->Unit(benchmark::kMicrosecond);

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

}  // namespace
