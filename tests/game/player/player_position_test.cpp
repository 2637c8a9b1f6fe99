#include "game/player/player_position.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "host_fixture.h"

namespace {

using game::StageTier;

class PlayerPositionTest : public HostTest {
 protected:
  game::StageGrid* AddGrid(const char* name, float x) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition({x, 0, 0});
    auto* grid = o->AddComponent<game::StageGrid>();
    grid->width = grid->length = 1;
    return grid;
  }
};

TEST_F(PlayerPositionTest, HandsOutTheGridOfTheStageInView) {
  auto* position = host.CreateObject("Player")->AddComponent<game::PlayerPosition>();
  position->woodMergeGrid = AddGrid("Wood", 0);
  position->foodMergeGrid = AddGrid("Food", 10);
  position->metalMergeGrid = AddGrid("Metal", 20);
  Frames(1);
  const std::pair<StageTier, float> cases[] = {{StageTier::FastFoodRestaurant, 0},
                                               {StageTier::AsianRestaurant, 10},
                                               {StageTier::ItalianRestaurant, 20},
                                               {StageTier::CrabRestaraunt, 0}};
  for (auto [tier, centreX] : cases) {
    position->localTier = tier;
    EXPECT_EQ(position->GetResourcePositon().x, centreX) << static_cast<int>(tier);
  }
}

TEST_F(PlayerPositionTest, AMissingGridLandsDishesAtTheViewAndSaysSo) {
  engine::LogCapture log;
  engine::SceneObject* o = host.CreateObject("Player");
  o->GetTransform().SetPosition({1, 2, 3});
  auto* position = o->AddComponent<game::PlayerPosition>();
  position->localTier = StageTier::AsianRestaurant;
  EXPECT_EQ(position->GetResourcePositon(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no merge grid"));
}

}  // namespace
