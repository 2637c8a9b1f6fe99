/*
 * Exercises the controller that keeps a list of dishes for each stage: the room check, the
 * queries, the announcements, and the way the lists go into the save and come back. Dishes enter
 * through the fixture's Lay, which takes them from a pool and registers them, and leave by being
 * removed or reset. The saved board lives in shared save data, which the controller rewrites about
 * once a second, but only while isSave is true. Tests that lay dishes by hand must therefore turn
 * isSave on or call Load before they wait for a save.
 */
#include <string>

#include "engine/platform/log.h"
#include "game/progression/game_c.h"
#include "game/progression/pool_generator.h"
#include "game/resources/dish_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

// Tests that need more than burgers find their dishes here. Cola shares the first stage with the
// burgers, ramen and noodles belong to the Asian stage, and pizza exists in its first tier only.
class Registry : public DishTest {
 protected:
  // The base SetUp must come first, because AddTemplate needs the catalogue it builds. Tiramisu is
  // deliberately given no template in any tier, and the failed restore below depends on that.
  void SetUp() override {
    DishTest::SetUp();
    for (ResourceType type : {ResourceType::Cola, ResourceType::Ramen, ResourceType::Noodles}) {
      const StageTier stage = type == ResourceType::Cola ? StageTier::FastFoodRestaurant : StageTier::AsianRestaurant;
      for (int t = 0; t < game::ResourceTierCount; ++t) AddTemplate(static_cast<ResourceTier>(t), type, 30, stage);
    }
    AddTemplate(ResourceTier::First, ResourceType::Pizza, 90, StageTier::ItalianRestaurant);
  }
  // Reads the list held in memory, so it shows the last save without proving that anything was
  // written out. Tests that care about the writing use Stored() or Writes() instead.
  const std::vector<game::ResourceSaveEntity>& Saved() const {
    return game::SLS::Data().ruleThemAllData.resources.Value();
  }
};

// The query answers true while there is room, whatever its name suggests. With a limit of 10, ten
// dishes still give true and the eleventh turns it false, so a stage can end up one dish over the
// limit.
TEST_F(Registry, TheRoomCheckLetsOneMoreDishComeWhileTheStageHoldsAtMostTheLimit) {
  controller->maxResourcesOnScene = 10;
  for (int i = 0; i < 10; ++i) Lay({i * 1.0f, 0.4f, 0});
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage());
  Lay({0, 0.4f, 3});
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage());
  position->localTier = StageTier::CrabRestaraunt;
  // The limit is raised far above the number of dishes, so the false below can only come from the
  // stage having no list.
  controller->maxResourcesOnScene = 100;
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage());  // a stage without list has no room
}

TEST_F(Registry, QueriesAnswerByStageTierAndType) {
  // With nothing laid the answer is null, but once the stage holds a dish of another kind it is an
  // empty list. Callers have to check for null before they read it.
  EXPECT_EQ(controller->GetResourcesFromConcreteStageByTierAndType(ResourceTier::First, ResourceType::Burger,
                                                                   StageTier::FastFoodRestaurant),
            nullptr);
  BaseResource* cola = Lay({0, 0.4f, 0}, ResourceTier::First, 0, ResourceType::Cola);
  auto none = controller->GetResourcesFromConcreteStageByTierAndType(ResourceTier::First, ResourceType::Burger,
                                                                     StageTier::FastFoodRestaurant);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());
  // Asked with the template and not with the laid dish, so the match goes by tier and type and not
  // by object.
  EXPECT_TRUE(controller->CheckResourceOnStage(*Template(ResourceTier::First, ResourceType::Cola),
                                               StageTier::FastFoodRestaurant));
  EXPECT_FALSE(
      controller->CheckResourceOnStage(*Template(ResourceTier::First, ResourceType::Cola), StageTier::CrabRestaraunt));
  EXPECT_EQ(controller->GetFirstResourceOnStage(*cola, StageTier::FastFoodRestaurant), cola);
  EXPECT_EQ(controller->GetFirstResourceOnStage(*Template(ResourceTier::Second), StageTier::FastFoodRestaurant),
            nullptr);
  // Addresses are compared, so the caller gets the live list and no copy. A stage without a list
  // of its own, such as the crab one, is answered with the first stage's list.
  EXPECT_EQ(&controller->CheckResourcesForTrader(StageTier::CrabRestaraunt), &controller->resourcesOnFirstStage);
  EXPECT_EQ(&controller->CheckResourcesForTrader(StageTier::ItalianRestaurant), &controller->resourcesOnThirdStage);
}

TEST_F(Registry, TheFirstMergeableDishSkipsTopTierGroupsOnlyOnTheFirstStage) {
  EXPECT_EQ(controller->GetRandomResourceOnStage(StageTier::FastFoodRestaurant), nullptr);
  // Two equal dishes would make a pair to merge, but the top tier has no next tier, so on this
  // stage the pair is passed over.
  Lay({0, 0.4f, 0}, ResourceTier::Fifth);
  Lay({1, 0.4f, 0}, ResourceTier::Fifth);
  Lay({2, 0.4f, 0}, ResourceTier::First, 0, ResourceType::Cola);
  EXPECT_EQ(controller->GetRandomResourceOnStage(StageTier::FastFoodRestaurant), nullptr);  // one cola alone
  BaseResource* cola = Lay({3, 0.4f, 0}, ResourceTier::First, 0, ResourceType::Cola);
  // The answer is the earliest dish of the first group that has a pair. Indexes 0 and 1 are the
  // top-tier burgers, so index 2 is the cola laid first, not the one laid last.
  EXPECT_EQ(controller->GetRandomResourceOnStage(StageTier::FastFoodRestaurant), FirstStage()[2].Get());
  (void)cola;
  // The same layout on the Asian stage gives the opposite result: the top-tier ramen pair comes
  // before the noodles and is returned.
  BaseResource* ramen = Lay({0, 0.4f, 5}, ResourceTier::Fifth, 0, ResourceType::Ramen);
  Lay({1, 0.4f, 5}, ResourceTier::Fifth, 0, ResourceType::Ramen);
  Lay({2, 0.4f, 5}, ResourceTier::First, 0, ResourceType::Noodles);
  Lay({3, 0.4f, 5}, ResourceTier::First, 0, ResourceType::Noodles);
  EXPECT_EQ(controller->GetRandomResourceOnStage(StageTier::AsianRestaurant), ramen);
}

TEST_F(Registry, RegisteringAndRemovingAreAnnouncedEveryTime) {
  int added = 0, removed = 0;
  // Subscribed before the dish is laid, so that the removal announced on its way out of the pool
  // is counted as well.
  controller->OnResourceAdded.Subscribe([&](BaseResource*) { ++added; });
  controller->OnResourceRemoved.Subscribe([&] { ++removed; });
  BaseResource* dish = Lay({0, 0.4f, 0});
  EXPECT_EQ(removed, 1);  // coming out of the pool unregisters, just in case
  removed = 0;
  controller->AddResourceOnConcreteStageGrid(*dish, StageTier::CrabRestaraunt, false);  // no list, still announced
  // One announcement came from Lay and one from the call for the crab stage. The first stage's
  // list keeps its single entry.
  EXPECT_EQ(added, 2);
  EXPECT_EQ(FirstStage().size(), 1u);
  dish->RemoveFromScene();
  EXPECT_EQ(removed, 1);
  controller->RemoveResource(*dish);  // not registered any more: announced all the same
  EXPECT_EQ(removed, 2);
}

TEST_F(Registry, TheSaveListsEveryStageInOrderWithTheStageOfItsList) {
  Lay({1, 0.4f, 0});
  Lay({2, 0.4f, 0}, ResourceTier::Second, 1);
  Lay({60, 0.4f, 0}, ResourceTier::First, 0, ResourceType::Pizza);
  // No restore has run in this test, so saving has to be allowed by hand.
  controller->isSave = true;
  Seconds(1.1);
  ASSERT_EQ(Saved().size(), 3u);
  EXPECT_EQ(Saved()[0].stagePosition, StageTier::FastFoodRestaurant);
  EXPECT_EQ(Saved()[1].stagePosition, StageTier::FastFoodRestaurant);
  EXPECT_EQ(Saved()[1].tier, ResourceTier::Second);
  EXPECT_EQ(Saved()[1].resoucesAlredyMergedWith, 1);
  EXPECT_EQ(Saved()[2].stagePosition, StageTier::ItalianRestaurant);
  EXPECT_EQ(Saved()[2].type, ResourceType::Pizza);
  EXPECT_NEAR(Saved()[2].Position().x, 60, 0.01f);
  EXPECT_NE(Stored().find("\"stagePosition\":2"), std::string::npos);  // written at once
}

TEST_F(Registry, ARestoreRefillsTheListsSilentlyAndTheFirstSaveFollowsASecondAfterTheControllerStarted) {
  // The board is written straight into the save data, as if an earlier session had left it.
  // Entries that omit the last value have absorbed nothing.
  auto& saved = game::SLS::Data().ruleThemAllData.resources.Mutable();
  saved = {
      {{1, 0.4f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::First, ResourceType::Burger, StageTier::FastFoodRestaurant},
      {{2, 0.4f, 0},
       glm::quat(1, 0, 0, 0),
       ResourceTier::Second,
       ResourceType::Burger,
       StageTier::FastFoodRestaurant,
       1},
      {{60, 0.4f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::First, ResourceType::Pizza, StageTier::ItalianRestaurant}};
  UseLabels();
  int added = 0;
  controller->OnResourceAdded.Subscribe([&](BaseResource*) { ++added; });
  controller->Load();
  EXPECT_EQ(added, 0);
  ASSERT_EQ(FirstStage().size(), 2u);
  ASSERT_EQ(controller->resourcesOnThirdStage.size(), 1u);
  EXPECT_EQ(FirstStage()[1]->resoucesAlredyMergedWith, 1);
  EXPECT_TRUE(FirstStage()[0]->CanBeInteracted());
  // The label counts the dish itself as well: one absorbed plus its own unit makes 2 of 3.
  EXPECT_EQ(LabelText(*FirstStage()[1].Get()), "2/3");
  EXPECT_TRUE(controller->isSave);
}

TEST_F(Registry, AFreshControllerSavesAboutASecondAfterItsFirstFrameWhenRestoredAtPointTwo) {
  engine::SceneObject* o = host->CreateObject("Later");
  // A second controller would not be the registered one; replace the first.
  host->DestroyImmediate(&controller->Object());
  // The fixture's pointer has to move to the new controller, because the old one now points at a
  // destroyed object.
  controller = o->AddComponent<game::ResourceController>();
  Frames(1);  // its first frame
  Seconds(0.2);
  controller->Load();
  const int writes = Writes();
  // The second is counted from the first frame, not from Load. At about 0.2 + 0.75 = 0.95 s
  // nothing is written yet, and at about 1.05 s the first save has happened. Counted from Load it
  // would come at about 1.2 s.
  Seconds(0.75);
  EXPECT_EQ(Writes(), writes);
  Seconds(0.1);
  EXPECT_EQ(Writes(), writes + 1);
}

TEST_F(Registry, ASavedDishWithoutTemplateStopsTheRestoreAndKeepsTheSavedList) {
  auto& saved = game::SLS::Data().ruleThemAllData.resources.Mutable();
  saved = {
      {{1, 0.4f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::First, ResourceType::Burger, StageTier::FastFoodRestaurant},
      {{2, 0.4f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::Third, ResourceType::Tiramisu, StageTier::ItalianRestaurant},
      {{3, 0.4f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::First, ResourceType::Burger, StageTier::FastFoodRestaurant}};
  engine::LogCapture log;
  controller->Load();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no dish template for tier Third of Tiramisu"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "restore stopped at saved dish 2 of 3"));
  // Only the dish before the failing one was placed. The third is not tried, although its template
  // exists.
  EXPECT_EQ(FirstStage().size(), 1u);
  // Saving stays off after a broken restore. Otherwise the next cycle would replace the three
  // saved dishes with the single one on the board.
  EXPECT_FALSE(controller->isSave);
  Seconds(3);
  EXPECT_EQ(Saved().size(), 3u);
}

TEST_F(Registry, ResetReturnsEveryDishAndEmptiesTheLists) {
  BaseResource* a = Lay({1, 0.4f, 0});
  Lay({60, 0.4f, 0}, ResourceTier::First, 0, ResourceType::Pizza);
  int removedEvents = 0;
  // This is the dish's own event, separate from the controller's event of the same name.
  a->OnResourceRemoved.Subscribe([&] { ++removedEvents; });
  controller->ResetResources();
  EXPECT_EQ(controller->RegisteredCount(), 0u);
  EXPECT_FALSE(a->IsInScene());
  EXPECT_EQ(removedEvents, 1);
}

}  // namespace

namespace {

TEST_F(Registry, ALevelStartThatSendsTheDishesBackLeavesTheSavedBoardAsItWas) {
  host->CreateObject("GameC")->AddComponent<game::GameC>();
  auto* generator = pools->Object().AddComponent<game::PoolGenerator>();
  Frames(1);  // the generator gathers the copies and listens, as in the main scene
  Lay({1, 0.4f, 0});
  Lay({2, 0.4f, 0}, ResourceTier::Second, 1);
  controller->Save();
  // Loading over the dishes that still lie there ends with two in the list, not four, and it also
  // turns saving on, which the rest of the test relies on.
  controller->Load();
  ASSERT_EQ(FirstStage().size(), 2u);
  ASSERT_FALSE(generator->poolObjects.empty());
  game::GameC::Instance()->OnLevelStartLoading.Raise(1);
  EXPECT_TRUE(FirstStage().empty()) << "every dish went back to its pool";
  // The emptied board could reach the save in two ways, by an explicit save or by the controller's
  // cycle. Both are tried, and neither may replace the two saved dishes.
  game::SLS::Save();
  Seconds(1.1);  // the controller's own save cycle, while its scene is still there
  ASSERT_EQ(Saved().size(), 2u);
  EXPECT_EQ(Saved()[1].tier, ResourceTier::Second);
  EXPECT_EQ(Saved()[1].resoucesAlredyMergedWith, 1);
}

}  // namespace
