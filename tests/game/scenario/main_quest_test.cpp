// The main quest line on the default content, through the finger: dishes
// tapped out of a crate count toward the first quest, the main character
// grabs for each, the stage's building shows its next look and the label the
// next quest; a restart finds the quest where it was.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/virtual_camera.h"
#include "game/progression/main_quest_line.h"
#include "game/progression/quest_world_ui.h"
#include "game/progression/stage.h"
#include "game/scenario/scenario_fixture.h"

namespace {

using game::ResourceTier;
using game::ResourceType;

// The helpers reach the quest line through its instance on each call, so they also serve after a
// second Boot, when pointers taken earlier belong to the previous game.
class MainQuest : public ScenarioTest {
 protected:
  game::MainQuestLine& Line() const { return *game::MainQuestLine::Instance(); }
  game::Stage& FirstStage() const { return *Line().firstStage; }
  std::string Label() const { return Line().mainCharWorldUi->text->text; }
  engine::Animator& Character() const { return *Line().animator; }

  // Taps `count` dishes out of the crate and lets them land, counting the
  // grabs the character starts meanwhile.
  int TapOut(game::BaseCrate& crate, int count) {
    const glm::vec2 at = CratePoint(crate);
    int grabs = 0;
    for (int tap = 0; tap < count; ++tap) {
      Down(at);
      Up(at);
      grabs += GrabStarted() + GrabsWithin(0.25);
    }
    return grabs + GrabsWithin(1.5);
  }
  // Counts the moment the grab begins, not the frames it lasts: idle, grab, grab, idle, grab gives
  // 0, 1, 0, 0, 1. It has to be asked every frame, or a short break between two grabs would be
  // missed and both counted as one.
  int GrabStarted() {
    const bool grabbing = Character().CurrentState() == "grab";
    const int started = grabbing && !wasGrabbing ? 1 : 0;
    wasGrabbing = grabbing;
    return started;
  }
  // Steps frame by frame instead of calling Seconds, so that no start slips by; 0.25 seconds are
  // 16 frames and 1.5 are 96.
  int GrabsWithin(double seconds) {
    int grabs = 0;
    for (int f = 0; f < static_cast<int>(seconds * 64); ++f) {
      Frames(1);
      grabs += GrabStarted();
    }
    return grabs;
  }
  // Kept between calls, so a grab still running when one TapOut ends is not counted again by the
  // next.
  bool wasGrabbing = false;
};

TEST_F(MainQuest, TappedDishesCountTowardTheQuestAndRaiseTheBuildingAcrossARestart) {
  Boot();
  const game::Quest* first = Line().CurrentQuest();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetGoal().type, ResourceType::Burger);
  ASSERT_EQ(first->GetGoal().tier, ResourceTier::First);
  const int needed = first->GetResourceGoal();
  EXPECT_EQ(Label(), "0/" + std::to_string(needed));
  EXPECT_EQ(FirstStage().ShownMark(), 0) << "a bare building site";

  Tap(ButtonPoint(0));  // the burger crate
  Seconds(0.5);
  ASSERT_EQ(Crates().size(), 1u);
  const size_t before = Stage().size();
  // Stops one dish short, so the label and the quest index can be read just before the goal is
  // met.
  int grabs = TapOut(*Crates()[0], needed - 1);
  ASSERT_EQ(Stage().size(), before + needed - 1) << "one dish a tap";
  EXPECT_EQ(Label(), std::to_string(needed - 1) + "/" + std::to_string(needed));
  EXPECT_EQ(Line().currentQuestIndex, 0);
  grabs += TapOut(*Crates()[0], 1);
  EXPECT_EQ(grabs, needed) << "the character grabs once for each counted dish";
  // The last dish has had its 1.5 seconds to land, yet the index moves on only during the wait
  // that follows.
  EXPECT_EQ(Line().currentQuestIndex, 0) << "building takes its time";

  Seconds(3.5);
  EXPECT_EQ(Line().currentQuestIndex, 1);
  EXPECT_EQ(FirstStage().ShownMark(), 1) << "the building's next look";
  const game::Quest* next = Line().CurrentQuest();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Label(), "0/" + std::to_string(next->GetResourceGoal()));
  EXPECT_EQ(Line().mainCharWorldUi->questImage->sprite, "emoji:🍟") << "the next quest asks for fries";

  Seconds(2);  // the save window closes
  // The saved text is read before the new game replaces the old. The checks below ask Line()
  // afresh, since next points into the game that was left.
  Boot(Stored());
  EXPECT_EQ(Line().currentQuestIndex, 1);
  EXPECT_EQ(FirstStage().ShownMark(), 1);
  EXPECT_EQ(Label(), "0/" + std::to_string(Line().CurrentQuest()->GetResourceGoal()));
}

TEST_F(MainQuest, EveryStageListAsksForDishesOfItsOwnRestaurantAndHasALookPerQuest) {
  Boot();
  game::MainQuestLine& line = Line();
  // Lists and stages are paired by index, and the same index is compared with the restaurant
  // number of the dishes, so the order here matters.
  const std::vector<game::Quest>* lists[] = {&line.firstStageQuests, &line.secondStageQuests, &line.thirdStageQuests};
  game::Stage* stages[] = {line.firstStage.Get(), line.secondStage.Get(), line.thirdStage.Get()};
  const int viewPriority = game::PlayerPosition::Instance()->GetComponent<engine::VirtualCamera>()->priority;
  for (int s = 0; s < 3; ++s) {
    ASSERT_NE(stages[s], nullptr) << s;
    EXPECT_FALSE(lists[s]->empty()) << s;
    // Mark 0 is the bare plot and the first finished quest shows mark 1, so three quests need four
    // visuals.
    EXPECT_EQ(stages[s]->visuals.size(), lists[s]->size() + 1) << "a bare plot and a look per quest, stage " << s;
    for (const game::Quest& quest : *lists[s]) {
      const game::BaseResource* dish = quest.GetNededResoutce();
      ASSERT_NE(dish, nullptr) << "stage " << s << " quest " << quest.GetId();
      EXPECT_EQ(static_cast<int>(dish->TierRestaraunt()), s) << "stage " << s << " quest " << quest.GetId();
      EXPECT_GT(quest.GetResourceGoal(), 0);
    }
    // In a new game the first stage alone is open, so index 0 has no fog.
    EXPECT_EQ(stages[s]->fog->ActiveSelf(), s > 0) << "fog over the locked stages only, stage " << s;
    const auto* overlook = stages[s]->overlookCam->GetComponent<engine::VirtualCamera>();
    ASSERT_NE(overlook, nullptr) << s;
    EXPECT_GT(overlook->priority, viewPriority) << "the overlook takes the view over, stage " << s;
    // With its higher priority an overlook left on at the start would hold the screen in place of
    // the player's view.
    EXPECT_FALSE(stages[s]->overlookCam->ActiveSelf()) << s;
  }
}

}  // namespace
