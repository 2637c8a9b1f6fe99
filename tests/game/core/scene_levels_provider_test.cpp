/*
 * Checks that a level scene with broken content is refused as a whole, and that the provider can
 * still load a good one afterwards. The fixture writes two small scene files to a temporary
 * folder, registers them by build index and records the number sent by the level-loaded event.
 */
#include "game/core/scene_levels_provider.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "host_fixture.h"

namespace {

class LevelsProvider : public HostTest {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mr-levels-" + std::to_string(::getpid()));
  game::SceneLevelsProvider* provider = nullptr;
  // Stays at -1 until the event fires; no index in the build list has that value.
  int loaded = -1;

  void SetUp() override {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.json") << R"({"objects": [{"name": "Floor"}]})";
    // Well-formed but broken: a wrongly typed value deep inside.
    std::ofstream(dir / "broken.json") << R"({"objects": [{"name": "Floor", "children": [{"layer": "3"}]}]})";
    engine::SceneManager& scenes = host.Scenes();
    scenes.SetContentRoot(dir);
    // The position in this list is the number given to LoadLevel: 1 is the good scene and 2 the
    // broken one. Index 0 is built by the function below, so no main.json is written.
    scenes.SetBuildList({"main.json", "good.json", "broken.json"});
    scenes.SetBuildScene(0, "Main", [](engine::Host& h, engine::Scene& s) { h.CreateObject("Main", &s); });
    ASSERT_NE(scenes.LoadScene(0), nullptr);
    provider = host.CreateObject("Levels")->AddComponent<game::SceneLevelsProvider>();
    provider->LevelLoaded.Subscribe([this](int number) { loaded = number; });
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(LevelsProvider, ALevelWhoseContentIsBrokenDoesNotStartAndSaysWhy) {
  engine::LogCapture log;
  provider->LoadLevel(2);
  Frames(5);
  EXPECT_EQ(loaded, -1) << "no level-loaded event, so the fader keeps the screen covered";
  // The one scene left is Main. The fault sits in a child of the first object, so a loader that
  // created objects while reading would leave Floor behind.
  EXPECT_EQ(host.Scenes().SceneCount(), 1) << "nothing of the broken scene is left";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LEVEL: level scene 2 does not start"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(objects[0].children[0].layer)"));

  // The same provider is used again, which shows that a failed load does not block the next one.
  provider->LoadLevel(1);
  Frames(5);
  EXPECT_EQ(loaded, 1) << "sound content still starts";
  EXPECT_EQ(host.Scenes().SceneCount(), 2);
}

}  // namespace
