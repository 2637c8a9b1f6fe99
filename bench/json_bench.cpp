// JSON writing and reading speed for a document shaped like the game's save:
// a few small {"Value":x} records and a list of 1,000 crate entries.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/json.h"

namespace {

// Wraps one value so that it is stored as a small {"Value":x} object. The single Reflect names the
// key for writing and reading alike, so renaming it changes both directions at once.
template <class T>
struct Stored {
  T Value{};
  template <class V>
  void Reflect(V& v) {
    v("Value", Value);
  }
};

// Counts from 1, unlike the two enums below, which start at 0. MakeDocument has to add 1 for that
// reason.
enum class Tier { One = 1, Two, Three, Four };
enum class DishType { Burger, Fries, Soda, Sushi, Ramen, Pasta, Pizza };
enum class StagePosition { Platform, Grid, Counter };

struct CrateEntry {
  engine::Array<float> position;
  engine::Array<float> rotation;
  Tier tier = Tier::One;
  DishType type = DishType::Burger;
  StagePosition stagePosition = StagePosition::Platform;
  // BuildNlohmann repeats these five keys by hand. A field added or renamed here must be changed
  // there too, or the two libraries no longer write the same data.
  template <class V>
  void Reflect(V& v) {
    v("position", position);
    v("rotation", rotation);
    v("tier", tier);
    v("type", type);
    v("stagePosition", stagePosition);
  }
};

// The scalar records carry their benchmark values as defaults, so MakeDocument only has to fill
// Crates, the one member that starts empty.
struct SaveDocument {
  Stored<int> Level{3};
  Stored<int> Coins{125400};
  Stored<float> PlayTime{3725.25f};
  Stored<bool> Sound{true};
  Stored<std::string> Player{"Chef"};
  std::vector<CrateEntry> Crates;
  template <class V>
  void Reflect(V& v) {
    v("Level", Level);
    v("Coins", Coins);
    v("PlayTime", PlayTime);
    v("Sound", Sound);
    v("Player", Player);
    v("Crates", Crates);
  }
};

SaveDocument MakeDocument() {
  SaveDocument document;
  // Lays the crates out in 100 rows of 10 and cycles the other fields at different lengths. For i
  // = 57 the position is (7 * 1.5 - 7, 0.5, -5 * 1.25) = (3.5, 0.5, -6.25), the tier is 1 + 1 =
  // Two, the type is 1 = Fries and the stage is 0 = Platform.
  for (int i = 0; i < 1000; ++i) {
    CrateEntry entry;
    entry.position = {static_cast<float>(i % 10) * 1.5f - 7.0f, 0.5f, -static_cast<float>(i / 10) * 1.25f};
    entry.rotation = i % 4 == 0 ? engine::Array<float>{0.0f, 0.7071068f, 0.0f, 0.7071068f}
                                : engine::Array<float>{0.0f, 0.0f, 0.0f, 1.0f};
    entry.tier = static_cast<Tier>(1 + i % 4);
    entry.type = static_cast<DishType>(i % 7);
    entry.stagePosition = static_cast<StagePosition>(i % 3);
    document.Crates.push_back(entry);
  }
  return document;
}

// Builds the same content as a generic tree, key by key. The library holds floating-point numbers
// as double, so the floats are widened on the way in.
nlohmann::json BuildNlohmann(const SaveDocument& document) {
  nlohmann::json root;
  root["Level"]["Value"] = document.Level.Value;
  root["Coins"]["Value"] = document.Coins.Value;
  root["PlayTime"]["Value"] = document.PlayTime.Value;
  root["Sound"]["Value"] = document.Sound.Value;
  root["Player"]["Value"] = document.Player.Value;
  // Setting an array explicitly makes an empty crate list come out as [] rather than null. The
  // assignment yields a reference to the stored value, which the loop then appends to.
  nlohmann::json& crates = root["Crates"] = nlohmann::json::array();
  for (const CrateEntry& entry : document.Crates) {
    nlohmann::json item;
    item["position"] = entry.position.Vector();
    item["rotation"] = entry.rotation.Vector();
    item["tier"] = static_cast<int>(entry.tier);
    item["type"] = static_cast<int>(entry.type);
    item["stagePosition"] = static_cast<int>(entry.stagePosition);
    crates.push_back(std::move(item));
  }
  return root;
}

void WriteWithJsonWriter(benchmark::State& state) {
  const SaveDocument document = MakeDocument();
  engine::JsonWriter writer;
  // One untimed write gives the byte count for the throughput figure.
  writer.Write(document);
  const std::size_t bytes = writer.Text().size();
  for (auto _ : state) {
    // The same writer serves each pass, so its previous text must go before the next document is
    // written.
    writer.Clear();
    writer.Write(document);
    benchmark::DoNotOptimize(writer.Text().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteWithJsonWriter);

// Unlike the benchmark above, the result is a new string on each pass, so creating and freeing it
// is part of the time.
void WriteFreshWithToJson(benchmark::State& state) {
  const SaveDocument document = MakeDocument();
  const std::size_t bytes = engine::ToJson(document).size();
  for (auto _ : state) {
    std::string text = engine::ToJson(document);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(WriteFreshWithToJson);

void BuildAndDumpWithNlohmann(benchmark::State& state) {
  const SaveDocument document = MakeDocument();
  // The size comes from ToJson and not from dump(), so all three writers are credited with the
  // same bytes per document and their rates compare directly.
  const std::size_t bytes = engine::ToJson(document).size();
  for (auto _ : state) {
    std::string text = BuildNlohmann(document).dump();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BuildAndDumpWithNlohmann);

void ReadWithJsonReader(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  for (auto _ : state) {
    // A new document for each pass starts with no crates. Its construction and destruction are
    // timed along with the reading.
    SaveDocument document;
    const bool ok = engine::FromJson(text, document);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(document.Crates.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadWithJsonReader);

// Stops at the generic tree and copies nothing into a SaveDocument, whereas ReadWithJsonReader
// ends with the typed fields.
void ParseWithNlohmann(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  for (auto _ : state) {
    nlohmann::json parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseWithNlohmann);

void CheckSyntaxOnly(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeDocument());
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::IsValidJson(text, nullptr));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(CheckSyntaxOnly);

}  // namespace
