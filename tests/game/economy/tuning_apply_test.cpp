/*
 * Edits the balancing tables in a private copy of the content and then loads prefabs from it, to
 * show that table values end up in the built objects. Each test changes a table as text first and
 * loads afterwards, because the values are applied during loading. One test checks values that win
 * over the prefabs, and the other two check how a broken table and a missing entry are reported.
 */
#include "game/economy/tuning_apply.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/crates/base_crate.h"
#include "game/crates/crate_platform.h"
#include "game/resources/base_resource.h"
#include "host_fixture.h"

namespace {

namespace fs = std::filesystem;

// A copy of the default content whose tables a test may edit.
class RetunedContent : public HostTest {
 protected:
  // The process id keeps test runs that go on at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("mr-tuning-" + std::to_string(::getpid()));

  void SetUp() override {
    // Clears what an interrupted run with the same id may have left, since copying onto existing
    // files would fail.
    fs::remove_all(root);
    fs::copy(MERGEROW_CONTENT_DIR, root, fs::copy_options::recursive);
    host.Scenes().SetContentRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }

  void EditTable(const char* file, const std::string& from, const std::string& to) {
    std::ifstream in(root / "tables" / file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Stops the edit when the expected text is no longer in the table; otherwise a test would go
    // on with unchanged values.
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    std::ofstream(root / "tables" / file, std::ios::trunc) << text;
  }
};

// The designer's path: one value in a table, no tool run, and the game follows.
TEST_F(RetunedContent, ATableValueWinsOverWhatThePrefabsHold) {
  EditTable("crates.json", R"("prices": [20, 40, 85, 300])", R"("prices": [25, 40, 85, 300])");
  EditTable("crates.json", R"({"min": 3, "max": 5})", R"({"min": 4, "max": 5})");
  EditTable("dishes.json", "[10, 34, 120, 390, 1300]", "[10, 36, 120, 390, 1300]");
  engine::SceneObject* stage = host.Scenes().LoadPrefab("prefabs/stages/fast_food.json");
  ASSERT_NE(stage, nullptr);
  auto* platform = stage->GetComponentsInChildren<game::CratePlatform>(true).front();
  EXPECT_EQ(platform->buttons.Vector()[0].CountToUpLevel.Vector()[0].Price, 25);
  // The neighbouring price was not edited and has to keep its 40, so the values are matched by
  // position.
  EXPECT_EQ(platform->buttons.Vector()[0].CountToUpLevel.Vector()[1].Price, 40);
  engine::SceneObject* crate = host.Scenes().LoadPrefab("prefabs/crates/burger_crate_2.json");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<game::BaseCrate>()->minAmountOfRecources, 4);
  engine::SceneObject* dish = host.Scenes().LoadPrefab("prefabs/dishes/burger_2.json");
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->GetComponent<game::BaseResource>()->Price(), 36);
  EXPECT_EQ(dish->GetComponent<game::BaseResource>()->GetResourcesNededToFullMErge(), 2);
}

TEST_F(RetunedContent, ABrokenTableRefusesTheContentBuiltOnIt) {
  EditTable("crates.json", R"("percentMinus": 5)", R"("percentMinus": "five")");
  engine::LogCapture log;
  EXPECT_EQ(host.Scenes().LoadPrefab("prefabs/stages/fast_food.json"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prefabs/stages/fast_food.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tables/crates.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(percentMinus)"));
  // The prefab, the table and the field all have to be named in one single message, not in a chain
  // of errors.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(RetunedContent, ATableWithoutAnEntryForSomethingBuiltNamesIt) {
  EditTable("dishes.json",
            R"(    {"type": 8, "dish": "tiramisu", "restaurant": 2, "prices": [95, 320, 1100, 3700, 13000]})", "");
  // Takes away the comma that the removed entry leaves behind, so the table stays valid JSON and
  // the missing dish is its only fault. Pasta still loads, which shows that the rest of the table
  // is in use.
  EditTable("dishes.json", R"([85, 290, 980, 3300, 11000]},)", R"([85, 290, 980, 3300, 11000]})");
  engine::LogCapture log;
  EXPECT_NE(host.Scenes().LoadPrefab("prefabs/dishes/pasta_1.json"), nullptr);
  EXPECT_EQ(host.Scenes().LoadPrefab("prefabs/dishes/tiramisu_1.json"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no price for dish type 8 at tier 1"));
}

}  // namespace
