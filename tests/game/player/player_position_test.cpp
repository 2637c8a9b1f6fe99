/*
 * Checks the player's view over the street of stages: which merge grid it hands out, how drags and
 * platforms change the stage in view, and how its position is moved, settled and bounded. The
 * plain fixture needs just grids, while ViewDrag wires the view to player controls, a level
 * controller and a quest line. A drag there is a start event, a change of position and a stop
 * event; on the stop the view compares the two positions and moves the stage by at most one. What
 * it announces is collected in order in one shared list.
 */
#include "game/player/player_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/tween/ease.h"
#include "game/crates/crate_platform.h"
#include "game/player/player_controls.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"
#include "host_fixture.h"

namespace {

using game::StageTier;

class PlayerPositionTest : public HostTest {
 protected:
  game::StageGrid* AddGrid(const char* name, float x) {
    engine::SceneObject* o = host.CreateObject(name);
    o->GetTransform().SetPosition({x, 0, 0});
    auto* grid = o->AddComponent<game::StageGrid>();
    // With a single cell, the landing spot has the same x as the grid object, so x alone tells
    // which grid was used.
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
  // The fourth tier has no grid of its own here and falls back to the wood grid at x = 0.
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
  // No grid is assigned, so the lookup for this tier finds null. The view then answers with its
  // own position and logs an error, and the caller still gets a usable point.
  engine::SceneObject* o = host.CreateObject("Player");
  o->GetTransform().SetPosition({1, 2, 3});
  auto* position = o->AddComponent<game::PlayerPosition>();
  position->localTier = StageTier::AsianRestaurant;
  EXPECT_EQ(position->GetResourcePositon(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no merge grid"));
}

// The view with its player controls, the experience controller and the main
// quest line, whose current list is how far the world is open.
class ViewDrag : public HostTest {
 protected:
  ViewDrag() {
    levels = host.CreateObject("Levels")->AddComponent<game::LevelController>();
    quests = host.CreateObject("MainQuestLine")->AddComponent<game::MainQuestLine>();
    controls = host.CreateObject("PlayerControls")->AddComponent<game::PlayerControls>();
    view = host.CreateObject("PlayerView")->AddComponent<game::PlayerPosition>();
    // Set before the first frame, because the view subscribes to the controls' events through this
    // pointer.
    view->playerControls = controls;
    view->OnLocalTierSwitched.Subscribe([this] { heard.push_back("switched"); });
    // This event is static and outlives both view and fixture, so the connection is kept for the
    // destructor to cut. The handler holds this, and a later raise would otherwise reach a dead
    // fixture.
    anyConnection = game::PlayerPosition::OnAnyTimeLocalTierSwitched().Subscribe([this] { heard.push_back("any"); });
  }
  ~ViewDrag() override { anyConnection.Disconnect(); }

  // The player controls report a drag during which the view went `dz` along z.
  void Drag(float dz) {
    controls->OnRecieveMovementInput.Raise();
    engine::Transform& t = view->GetTransform();
    // Moves the transform directly, bypassing Move, so the length of the drag is exactly dz and
    // doesn't depend on speed or frames.
    t.SetPosition(t.Position() + glm::vec3(0, 0, dz));
    controls->OnStopRecieveingMovementInput.Raise();
  }

  void OpenUpTo(StageTier stage) {
    // The stage isn't stored as such: it follows from which of the three lists the pointer refers
    // to. Any stage other than the second and third selects the first list.
    quests->currentQuestLine = stage == StageTier::ItalianRestaurant ? &quests->thirdStageQuests
                               : stage == StageTier::AsianRestaurant ? &quests->secondStageQuests
                                                                     : &quests->firstStageQuests;
    // An ASSERT inside a helper leaves only the helper; the calling test carries on with its next
    // line.
    ASSERT_EQ(quests->GetCurrentStage(), stage);
  }

  // The controllers here miss the rest of the game and say so; not this test's business.
  engine::LogCapture quiet;
  game::LevelController* levels = nullptr;
  game::MainQuestLine* quests = nullptr;
  game::PlayerControls* controls = nullptr;
  game::PlayerPosition* view = nullptr;
  // Both handlers write here, so the list also records their order. Tests clear it before the step
  // they check.
  std::vector<std::string> heard;
  engine::Connection anyConnection;
};

// One drag and its outcome. The crossed flag says that the drag was long enough to count as a
// step, even where the quest line or the end of the street keeps the stage unchanged.
struct DragCase {
  StageTier from;
  StageTier questStage;
  float dz;
  StageTier to;
  bool crossed;
};

TEST_F(ViewDrag, ADragEndStepsTheStageOnlyAsFarAsTheQuestLineHasOpened) {
  // Drags of 2 count as a step either way, while 1.5 forward and 1 back do not. A step moves one
  // stage even if the quest line is two ahead. Going back ignores the quest line: from the third
  // stage with only the first open, -2 still leads to the second.
  const DragCase cases[] = {
      {StageTier::FastFoodRestaurant, StageTier::AsianRestaurant, 2.0f, StageTier::AsianRestaurant, true},
      {StageTier::FastFoodRestaurant, StageTier::FastFoodRestaurant, 2.0f, StageTier::FastFoodRestaurant, true},
      {StageTier::FastFoodRestaurant, StageTier::ItalianRestaurant, 2.0f, StageTier::AsianRestaurant, true},
      {StageTier::AsianRestaurant, StageTier::AsianRestaurant, 2.0f, StageTier::AsianRestaurant, true},
      {StageTier::AsianRestaurant, StageTier::ItalianRestaurant, 2.0f, StageTier::ItalianRestaurant, true},
      {StageTier::ItalianRestaurant, StageTier::ItalianRestaurant, 2.0f, StageTier::ItalianRestaurant, true},
      {StageTier::FastFoodRestaurant, StageTier::AsianRestaurant, 1.0f, StageTier::FastFoodRestaurant, false},
      {StageTier::AsianRestaurant, StageTier::ItalianRestaurant, 1.5f, StageTier::AsianRestaurant, false},
      {StageTier::ItalianRestaurant, StageTier::FastFoodRestaurant, -2.0f, StageTier::AsianRestaurant, true},
      {StageTier::AsianRestaurant, StageTier::ItalianRestaurant, -2.0f, StageTier::FastFoodRestaurant, true},
      {StageTier::FastFoodRestaurant, StageTier::ItalianRestaurant, -2.0f, StageTier::FastFoodRestaurant, true},
      {StageTier::AsianRestaurant, StageTier::ItalianRestaurant, -1.0f, StageTier::AsianRestaurant, false},
  };
  // Gives the view the frame in which it connects to the controls; the drags below would go
  // unheard otherwise.
  Frames(1);
  for (const DragCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << static_cast<int>(c.from) << ", quest stage "
                                      << static_cast<int>(c.questStage) << ", drag " << c.dz);
    view->localTier = c.from;
    OpenUpTo(c.questStage);
    heard.clear();
    // The view isn't put back between cases, so the end position has to be checked relative to
    // where this drag began.
    const float startZ = view->GetTransform().Position().z;
    Drag(c.dz);
    EXPECT_EQ(view->localTier, c.to);
    // The instance event follows a drag of any length, while the static one comes first and only
    // when the drag counted as a step.
    const std::vector<std::string> expected =
        c.crossed ? std::vector<std::string>{"any", "switched"} : std::vector<std::string>{"switched"};
    EXPECT_EQ(heard, expected);
    EXPECT_FLOAT_EQ(view->positionAfterMovementEnded.z, startZ + c.dz);
    EXPECT_EQ(view->positionBeforeMovementStart, view->GetTransform().Position()) << "the next drag starts here";
  }
}

TEST_F(ViewDrag, TheTopBorderFollowsTheWorldTierFromTheFirstFrameOn) {
  // Not the default, so that a border derived from this position can be told from the designed 13.
  // In the second world it comes out at 28, two short of the third stage.
  view->thirdStageZPos = 30;
  levels->globalTier = StageTier::AsianRestaurant;
  EXPECT_FLOAT_EQ(view->topBorder, 13) << "nothing before the first frame";
  Frames(1);
  EXPECT_FLOAT_EQ(view->topBorder, 28);

  levels->globalTier = StageTier::ItalianRestaurant;
  // Changing globalTier alone does nothing to the border; the view recalculates it when this event
  // is raised.
  levels->OnWorldTierIncresed.Raise();
  EXPECT_FLOAT_EQ(view->topBorder, 40) << "the third world opens the whole street";

  levels->globalTier = StageTier::FastFoodRestaurant;
  // Load runs the same rule without an event. The first world has no border of its own, so going
  // back to it doesn't bring 13 back.
  view->Load();
  EXPECT_FLOAT_EQ(view->topBorder, 40) << "the first world leaves the border as it is";
}

TEST_F(ViewDrag, TheFirstWorldKeepsTheDesignedTopBorder) {
  view->thirdStageZPos = 30;
  Frames(1);
  EXPECT_FLOAT_EQ(view->topBorder, 13);
}

TEST_F(ViewDrag, ADestroyedViewListensNoMore) {
  Frames(1);
  ASSERT_EQ(levels->OnWorldTierIncresed.Count(), 1u);
  ASSERT_EQ(controls->OnStopRecieveingMovementInput.Count(), 1u);
  // Destroy is deferred, so the frame after it must run before the handlers are gone.
  host.Destroy(&view->Object());
  Frames(1);
  EXPECT_EQ(levels->OnWorldTierIncresed.Count(), 0u);
  EXPECT_EQ(controls->OnRecieveMovementInput.Count(), 0u);
  EXPECT_EQ(controls->OnStopRecieveingMovementInput.Count(), 0u);
  // The fixture still listens to the static event, so an empty list shows that no part of the view
  // reacted to this raise.
  controls->OnStopRecieveingMovementInput.Raise();
  EXPECT_TRUE(heard.empty());
}

TEST_F(ViewDrag, AMoveStepChasesTheFollowTargetWithAGrowingSpeed) {
  engine::SceneObject* chased = host.CreateObject("ViewTarget");
  chased->GetTransform().SetPosition({0, 0, 10});
  view->targetToFolow = chased;
  // The direction is subtracted from the chased object's position, so a positive z moves it back
  // towards the view.
  view->SetMoveDirection({0, 0, 0.1f});
  // Speed is still 0, so the chased object stays at 10. The view covers a fifth of the gap, 0 to
  // 2, and then speed gains 8% of what it lacks to 45, giving 3.6.
  view->Move();
  EXPECT_FLOAT_EQ(view->GetTransform().Position().z, 2);
  EXPECT_FLOAT_EQ(view->currentSpeed, 45 * 0.08f);
  // The chased object moves first, using the speed from the last step: 10 - 0.1 × 3.6 = 9.64. The
  // view closes a fifth of the new gap, 2 to 3.528, and speed rises to 6.912.
  view->Move();
  EXPECT_FLOAT_EQ(chased->GetTransform().Position().z, 10 - 0.1f * 3.6f);
  EXPECT_NEAR(view->GetTransform().Position().z, 2 + (9.64f - 2) * 0.2f, 1e-5);
  EXPECT_NEAR(view->currentSpeed, 3.6f + (45 - 3.6f) * 0.08f, 1e-5);
}

TEST_F(ViewDrag, SettlingTakesAShareOfTheWayToTheStageAndResetsTheDrag) {
  engine::SceneObject* chased = host.CreateObject("ViewTarget");
  view->targetToFolow = chased;
  view->firstStageZPos = 0, view->secondStageZPos = 30, view->thirdStageZPos = 60;
  // Target stage, share of the way and resulting z, starting from z = 10. For the third stage 10 +
  // (60 - 10) × 0.5 = 35; for the first 10 + (0 - 10) × 0.25 = 7.5, so settling also goes
  // backwards.
  const std::tuple<StageTier, float, float> cases[] = {
      {StageTier::AsianRestaurant, 0.05f, 11},  // 10 + (30 - 10) x 0.05
      {StageTier::ItalianRestaurant, 0.5f, 35}, {StageTier::FastFoodRestaurant, 0.25f, 7.5f},
      {StageTier::AsianRestaurant, 3, 30},  // the share is clamped to the whole way
      {StageTier::AsianRestaurant, -1, 10},
  };
  for (auto [tier, share, z] : cases) {
    view->GetTransform().SetPosition({4, 5, 10});
    view->localTier = tier;
    view->adjustPositionLerpTValue = share;
    // A leftover speed from a drag. Settling must clear it and bring the chased object to the
    // view, or the next Move would start with an old pull.
    view->currentSpeed = 20;
    view->AdjustPositionConstant();
    EXPECT_EQ(view->GetTransform().Position(), glm::vec3(4, 5, z)) << static_cast<int>(tier) << " " << share;
    EXPECT_FLOAT_EQ(view->currentSpeed, 0);
    EXPECT_EQ(chased->GetTransform().Position(), view->GetTransform().Position());
  }
}

TEST_F(ViewDrag, TheBorderCheckKeepsTheViewBetweenTheBordersLessTheTopMargin) {
  view->botomBorder = -2;
  view->topBorder = 13;
  // The view's z and where it is kept. The top margin is 0.5, so 12.8 is pulled back to 12.5
  // although it is below the border of 13; the bottom border has no margin.
  const std::pair<float, float> cases[] = {{-5, -2}, {-2, -2}, {5, 5}, {12.5f, 12.5f}, {12.8f, 12.5f}, {40, 12.5f}};
  for (auto [z, kept] : cases) {
    view->GetTransform().SetPosition({1, 2, z});
    view->CheckPositionWithinBorers();
    EXPECT_EQ(view->GetTransform().Position(), glm::vec3(1, 2, kept)) << z;
  }
}

TEST_F(ViewDrag, LookingAtAPlatformGlidesThereInHalfASecondAndStopsTheLastGlide) {
  // The glide heads for the separate camera point and not for the platform itself, so only that
  // point needs a position.
  const auto platformAt = [this](const char* name, StageTier tier, glm::vec3 point) {
    engine::SceneObject* camera = host.CreateObject(std::string(name) + "CameraPoint");
    camera->GetTransform().SetPosition(point);
    auto* platform = host.CreateObject(name)->AddComponent<game::CratePlatform>();
    platform->tierThis = tier;
    platform->cameraTransform = camera;
    return platform;
  };
  game::CratePlatform* second = platformAt("Second", StageTier::AsianRestaurant, {0, 0, 30});
  game::CratePlatform* third = platformAt("Third", StageTier::ItalianRestaurant, {0, 0, 60});
  Frames(1);
  view->SetLocalTier(*second);
  EXPECT_EQ(view->localTier, StageTier::AsianRestaurant);
  EXPECT_TRUE(heard.empty()) << "looking at a stage raises no event";
  Frames(8);  // an eighth of a second: a quarter of the glide
  // OutCirc is fast at first: a quarter of the time covers about 0.66 of the way, so the view is
  // already near z = 19.8.
  EXPECT_NEAR(view->GetTransform().Position().z, 30 * engine::EaseValue(engine::Ease::OutCirc, 0.25f), 1e-3);
  const float midway = view->GetTransform().Position().z;

  // Interrupts the first glide with 24 of its 32 frames left. Were it still running, both would
  // write the view's position and the check after 16 frames would miss.
  view->SetLocalTier(*third);
  Frames(16);
  EXPECT_NEAR(view->GetTransform().Position().z,
              midway + (60 - midway) * engine::EaseValue(engine::Ease::OutCirc, 0.5f), 1e-3)
      << "the new glide starts where the stopped one left the view";
  Frames(16);
  EXPECT_FLOAT_EQ(view->GetTransform().Position().z, 60);
  EXPECT_EQ(view->localTier, StageTier::ItalianRestaurant);
}

TEST_F(ViewDrag, AGlideToAPlatformDuringADragDoesNotStepTheStageFurther) {
  engine::SceneObject* point = host.CreateObject("CameraPoint");
  point->GetTransform().SetPosition({0, 0, 30});
  auto* platform = host.CreateObject("Second")->AddComponent<game::CratePlatform>();
  platform->tierThis = StageTier::AsianRestaurant;
  platform->cameraTransform = point;
  Frames(1);
  // Opens the third stage on purpose. With only the second open, the quest line would hide a wrong
  // extra step.
  OpenUpTo(StageTier::ItalianRestaurant);
  // The platform may be chosen before the drag starts or while it is under way; both orders must
  // end alike.
  for (bool glideFirst : {false, true}) {
    view->GetTransform().SetPosition({0, 0, 0});
    heard.clear();
    if (glideFirst) view->SetLocalTier(*platform);
    controls->OnRecieveMovementInput.Raise();
    if (!glideFirst) view->SetLocalTier(*platform);
    // Half the glide carries the view about 26 units, far more than a step needs, yet this travel
    // must not count as the finger's. Hence only the plain event is expected.
    Frames(16);
    controls->OnStopRecieveingMovementInput.Raise();
    EXPECT_EQ(view->localTier, StageTier::AsianRestaurant) << "the platform chosen stays in view, " << glideFirst;
    EXPECT_EQ(heard, std::vector<std::string>{"switched"});
  }
}

}  // namespace
