#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/visuals/float_and_fade.h"

namespace {

// Every scene of the build list loads, on its own beside the main scene, with
// no warning or error: a broken reference or an unknown value in the designer
// data shows up here rather than in a player's log.
TEST(DefaultContent, EverySceneLoadsCleanly) {
  engine::LogCapture log;
  engine::Host host;
  host.GetInput().SetScreenSize({540, 960});
  engine::EnsureUi();
  engine::Tweens();
  game::BakeGamePictures();
  engine::SceneManager& scenes = host.Scenes();
  scenes.SetContentRoot(MERGEROW_CONTENT_DIR);
  ASSERT_TRUE(scenes.LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json"));
  ASSERT_GE(scenes.BuildCount(), 4) << "the main scene and three level scenes";
  ASSERT_NE(scenes.LoadScene(0), nullptr) << scenes.LastError();
  host.StepFrames(5, 1.0f / 64);
  for (int i = 1; i < scenes.BuildCount(); ++i) {
    SCOPED_TRACE(scenes.BuildPath(i));
    engine::Scene* level = scenes.LoadScene(i);
    ASSERT_NE(level, nullptr) << scenes.LastError();
    host.StepFrames(3, 1.0f / 64);
    EXPECT_NE(host.FindWithTag("MainCamera"), nullptr);
    scenes.UnloadScene(level);
  }
  for (const auto& line : log.lines())
    EXPECT_LT(line.level, engine::LogLevel::Warning) << "[" << line.context << "] " << line.message;
}

}  // namespace
