#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/host.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/save/save_load_system.h"

// A host with an in-memory settings store that tests can seed and inspect.
class GameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  void StartHost(const std::string& storedDocument = "", uint64_t seed = 0) {
    auto memory = std::make_unique<engine::MemorySettingsStore>();
    if (!storedDocument.empty()) memory->SetString("Data", storedDocument);
    for (const auto& [key, value] : carriedInts) memory->SetInt(key, value);
    store = memory.get();
    baseWrites = store->WriteCount("Data");
    host = std::make_unique<engine::Host>(std::move(memory), seed);
  }
  // The real content: main scene at build index 0, level scenes after it.
  void UseContent() {
    host->Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
    ASSERT_TRUE(host->Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json"));
  }
  // Settings beside the save document that the next StartHost finds in its store.
  std::map<std::string, int> carriedInts;
  game::SaveLoadSystem* AddSaveStore(float saveDelay) {
    auto* o = host->CreateObject("SaveLoadSystem");
    // Designer values are set before creation, as a scene file would.
    engine::Host::LifecycleBatch batch(*host);
    auto* s = o->AddComponent<game::SaveLoadSystem>();
    s->saveDelay = saveDelay;
    batch.Add(o);
    return s;
  }
  void Frames(int n) { host->StepFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }
  int Writes() const { return store->WriteCount("Data") - baseWrites; }
  std::string Stored() const { return store->GetString("Data"); }

  engine::MemorySettingsStore* store = nullptr;
  int baseWrites = 0;
  std::unique_ptr<engine::Host> host;
};
