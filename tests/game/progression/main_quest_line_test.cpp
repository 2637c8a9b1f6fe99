/*
 * Plays the quest line from offered dish to finished stage and checks what is counted, refused,
 * shown and saved. A dish raised through the fixture either adds to the current quest or comes
 * back in the refused list; a full quest runs a timed chain of pause, label fade and building
 * before the index moves on. When a list is done, the line waits for the next restaurant and then
 * switches stage. Many checks sit just before or just after a known delay, so changing a duration
 * in the game means changing the waits here.
 */
#include "game/progression/main_quest_line.h"

#include "engine/platform/log.h"
#include "engine/render/render_settings.h"
#include "game/progression/quest_line_fixture.h"

namespace {

using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

constexpr const char* kNewSave = "";

class QuestLine : public QuestLineTest {
 protected:
  engine::RenderSettings* look = nullptr;
};

TEST_F(QuestLine, AThreeDishQuestCountsThreeStartsOneBuildAndRefusesAFourth) {
  const Quests lists[3] = {{Wants(3), Wants(2, ResourceType::Cola)}, {}, {}};
  Build(kNewSave, lists);
  EXPECT_EQ(LabelText(), "0/3");

  OfferMany(2);
  // The label trails the count, so the check waits 0.32 s instead of reading it at once.
  Seconds(0.32);
  EXPECT_EQ(LabelText(), "2/3") << "the label follows each counted dish";
  game::BaseResource* third = Offer();
  // The quest is complete as soon as the third dish is counted, but the index stays until building
  // ends. In that gap a further dish has to be refused, not carried over to the next quest.
  EXPECT_TRUE(Current()->GetIsCompleted());
  game::BaseResource* fourth = Offer();
  EXPECT_EQ(Current()->GetCollectedresource(), 3);
  EXPECT_EQ(refused, (std::vector<game::BaseResource*>{fourth})) << "the third counted, the fourth refused";
  (void)third;

  // The chain takes 1.2 + 0.2 + 3.0 = 4.4 s from the third dish, so 4.35 s is just short of the
  // end and the next 0.1 s passes it.
  Seconds(4.35);
  EXPECT_EQ(line->currentQuestIndex, 0) << "still building";
  EXPECT_EQ(stages[0]->ShownMark(), 0);
  Seconds(0.1);
  EXPECT_EQ(line->currentQuestIndex, 1);
  EXPECT_EQ(StoredQuest(), 1);
  EXPECT_EQ(stages[0]->ShownMark(), 1) << "one quest, one look";
  EXPECT_EQ(LabelText(), "0/2");
  // The extra second gives a second progress routine, if one had been started, time to raise the
  // counter beyond 1.
  Seconds(1);
  EXPECT_EQ(stages[0]->progress, 1) << "exactly one progress routine ran";
}

TEST_F(QuestLine, EachCountedDishMakesTheCharacterGrabAfterItsPause) {
  const Quests lists[3] = {{Wants(3)}, {}, {}};
  Build(kNewSave, lists);
  Offer();
  // At 64 frames a second, 0.78 s is 50 frames and 0.05 s is 3 more. The 0.8 s pause ends between
  // frames 51 and 52, inside the second window.
  EXPECT_EQ(GrabsWithin(0.78), 0);
  EXPECT_EQ(GrabsWithin(0.05), 1) << "the grab follows the dish by 0.8 s";
  Offer(ResourceType::Cola);
  EXPECT_EQ(GrabsWithin(1), 0) << "a refused dish is not grabbed";
  Offer();
  EXPECT_EQ(GrabsWithin(1), 1);
  // This third dish completes the quest, and it is grabbed like the others.
  Offer();
  EXPECT_EQ(GrabsWithin(1), 1);
}

TEST_F(QuestLine, TheCharacterBuildsWithTheLabelHiddenThenShowsTheNextQuest) {
  const Quests lists[3] = {{Wants(1), Wants(1)}, {}, {}};
  Build(kNewSave, lists);
  Offer();
  // The label has faded by 1.4 s and building has begun, so 1.45 s sees both. The grab started at
  // 0.8 s and its clip lasts 0.5 s, so the animator is back in idle by 1.3 s, the state from which
  // it can enter "build".
  Seconds(1.2 + 0.25);
  EXPECT_FLOAT_EQ(LabelAlpha(), 0);
  EXPECT_TRUE(animator->GetBool("isBuilding"));
  EXPECT_EQ(animator->CurrentState(), "build");
  // This reaches 4.65 s: building ended at 4.4 s, and the remaining 0.25 s lets the label fade
  // back in.
  Seconds(3.2);
  EXPECT_FALSE(animator->GetBool("isBuilding"));
  EXPECT_FLOAT_EQ(LabelAlpha(), 1);
  EXPECT_EQ(LabelText(), "0/1");
}

TEST_F(QuestLine, OnlyTheAskedDishInTheStageInViewIsCounted) {
  const Quests lists[3] = {{Wants(2, ResourceType::Burger, ResourceTier::Second)}, {}, {}};
  Build(kNewSave, lists);
  // Each case breaks one of the three conditions and keeps the other two, so a refusal points at
  // the condition named in its text.
  const struct {
    ResourceType type;
    ResourceTier tier;
    StageTier view;
    const char* why;
  } refusedCases[] = {
      {ResourceType::Burger, ResourceTier::First, StageTier::FastFoodRestaurant, "lower tier"},
      {ResourceType::Cola, ResourceTier::Second, StageTier::FastFoodRestaurant, "other dish"},
      {ResourceType::Burger, ResourceTier::Second, StageTier::AsianRestaurant, "player looks at another stage"},
  };
  for (const auto& c : refusedCases) {
    position->localTier = c.view;
    refused.clear();
    game::BaseResource* dish = Offer(c.type, c.tier);
    EXPECT_EQ(refused, (std::vector<game::BaseResource*>{dish})) << c.why;
    EXPECT_EQ(Current()->GetCollectedresource(), 0) << c.why;
  }
  // With the view back on the first stage, the asked dish is counted, which shows that the
  // refusals left the quest usable.
  position->localTier = StageTier::FastFoodRestaurant;
  refused.clear();
  Offer(ResourceType::Burger, ResourceTier::Second);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(Current()->GetCollectedresource(), 1);
}

TEST_F(QuestLine, AFinishedListWaitsForTheNextRestaurantThenMovesToItsStage) {
  const Quests lists[3] = {{Wants(1)}, {Wants(2, ResourceType::SushiRolls)}, {}};
  Build(kNewSave, lists);
  // Made after Build, because Build replaces the host and all objects in it.
  look = host->CreateObject("Look")->AddComponent<engine::RenderSettings>();
  look->fogStart = 40;
  look->fogEnd = 100;
  Offer();
  Seconds(kFirstStageBuild);
  // Index 1 is the length of this list: one past the last quest is how a finished list is saved.
  EXPECT_EQ(StoredQuest(), 1);
  EXPECT_TRUE(line->isCurrentStageQuestLineComplete);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(LabelAlpha(), 0) << "a done list hides the label";
  Seconds(5);
  EXPECT_EQ(switches, 0) << "nothing happens before the next restaurant opens";
  EXPECT_EQ(line->GetCurrentStage(), StageTier::FastFoodRestaurant);
  Offer();
  EXPECT_EQ(refused.size(), 1u) << "a done list counts nothing";

  OpenRestaurant(StageTier::AsianRestaurant);
  // One frame after the opening, the world tier, the stage, the quest index and the label have all
  // moved on together.
  Frames(1);
  EXPECT_EQ(levels->GetGlobalTier(), StageTier::AsianRestaurant);
  EXPECT_EQ(game::SLS::Data().ruleThemAllData.currentWorldTier.Value(), StageTier::AsianRestaurant);
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(line->GetCurrentStage(), StageTier::AsianRestaurant);
  EXPECT_EQ(StoredQuest(), 0);
  EXPECT_EQ(LabelText(), "0/2");
  EXPECT_FALSE(line->isCurrentStageQuestLineComplete);
  EXPECT_FALSE(line->isLevelLandmarkReached);

  engine::SceneObject& overlook = *stages[1]->overlookCam;
  const float fogEnd = 100;  // as the level set it
  // Two fogs are followed from here: this object, which covers one stage, and the fog distances in
  // the render settings, which belong to the level.
  engine::SceneObject& fog = *stages[1]->fog;
  EXPECT_TRUE(overlook.ActiveSelf()) << "the new stage is looked over";
  EXPECT_TRUE(fog.ActiveSelf());
  // The steps run one after another: stage fog off after 1 s, overlook camera off by about 2 s,
  // level fog back at 100 by about 3 s.
  Seconds(1.05);
  EXPECT_FALSE(fog.ActiveSelf()) << "its fog clears after a second";
  EXPECT_TRUE(overlook.ActiveSelf());
  EXPECT_GT(look->fogEnd, fogEnd) << "the level's fog draws back while the stage is shown";
  Seconds(1);
  EXPECT_FALSE(overlook.ActiveSelf()) << "and the view goes back";
  Seconds(1.1);
  EXPECT_FLOAT_EQ(look->fogEnd, fogEnd) << "with the fog as it was";
  Frames(10);
  EXPECT_EQ(switches, 1) << "one switch per finished list";
}

TEST_F(QuestLine, AListFinishedWithTheNextRestaurantAlreadyOpenMovesOnAtOnce) {
  const Quests lists[3] = {{Wants(1)}, {Wants(1)}, {Wants(1)}};
  Build(kNewSave, lists);
  OpenRestaurant(StageTier::AsianRestaurant);
  OpenRestaurant(StageTier::ItalianRestaurant);
  // The openings clear the fog of both stages, but the switch also needs a finished list, so the
  // count stays 0.
  Frames(1);
  EXPECT_EQ(switches, 0) << "an open restaurant alone does not move the world";
  EXPECT_FALSE(stages[1]->fog->ActiveSelf()) << "but a bought restaurant is played in clear view";
  EXPECT_FALSE(stages[2]->fog->ActiveSelf());
  Offer();
  Seconds(kFirstStageBuild);
  EXPECT_EQ(line->GetCurrentStage(), StageTier::AsianRestaurant);
  // The player's view has to follow the line, or the next dish would be refused as offered in
  // another stage.
  position->localTier = StageTier::AsianRestaurant;
  Offer();
  // On the later stages a finished quest moves on within 0.85 s, well short of the first stage's
  // 4.4 s.
  Seconds(0.85);
  EXPECT_EQ(line->GetCurrentStage(), StageTier::ItalianRestaurant);
  EXPECT_EQ(switches, 2);
  position->localTier = StageTier::ItalianRestaurant;
  Offer();
  Seconds(0.85);
  // The index reaches the list's length here too, but on the last stage the completion flag stays
  // false.
  EXPECT_EQ(line->currentQuestIndex, 1);
  EXPECT_FALSE(line->isCurrentStageQuestLineComplete) << "the last list stays done where it is";
  EXPECT_EQ(levels->GetGlobalTier(), StageTier::ItalianRestaurant);
}

TEST_F(QuestLine, ARestaurantBoughtBeforeItsTurnStaysClearOfFogAcrossAReload) {
  const Quests lists[3] = {{Wants(2)}, {Wants(1)}, {Wants(1)}};
  Build(kNewSave, lists);
  OpenRestaurant(StageTier::AsianRestaurant);
  // No frame runs after the opening, so the fog must be cleared by the event itself.
  EXPECT_FALSE(stages[1]->fog->ActiveSelf());
  EXPECT_TRUE(stages[2]->fog->ActiveSelf()) << "the restaurant not bought stays covered";
  Seconds(2);
  // The world tier is still the first one, so after the reload the fog state can come only from
  // the saved open record.
  Build(Stored(), lists);
  EXPECT_EQ(levels->GetGlobalTier(), StageTier::FastFoodRestaurant);
  EXPECT_FALSE(stages[1]->fog->ActiveSelf());
  EXPECT_TRUE(stages[2]->fog->ActiveSelf());
}

TEST_F(QuestLine, AReloadKeepsTheQuestIndexAndCountsTheQuestAgainFromNothing) {
  const Quests lists[3] = {{Wants(1), Wants(3), Wants(4)}, {}, {}};
  Build(kNewSave, lists);
  Offer();
  Seconds(kFirstStageBuild);
  // Stops at 2 of 3, so the save is taken in the middle of a quest: the index survives the reload,
  // the dishes already given do not.
  OfferMany(2);
  EXPECT_EQ(Current()->GetCollectedresource(), 2);
  const std::string saved = Stored();

  Build(saved, lists);
  EXPECT_EQ(line->currentQuestIndex, 1);
  EXPECT_EQ(Current()->GetCollectedresource(), 0);
  EXPECT_EQ(LabelText(), "0/3");
  EXPECT_EQ(stages[0]->ShownMark(), 1);
}

// Stages below the world tier show their whole list, the current one shows its index up to the
// list length, and later ones show mark 0. With tier 1 and index 0 that gives 2, 0, 0. An index
// beyond the list, such as 9 of 2, still shows mark 2 and is reported unchanged.
TEST_F(QuestLine, ALoadShowsEachStageAsFarAsItsListWent) {
  const Quests lists[3] = {{Wants(1), Wants(1)}, {Wants(1), Wants(1)}, {Wants(1), Wants(1)}};
  const struct {
    int worldTier, index;
    int marks[3];  // mark shown per stage; a stage not reached keeps its first look
    bool fogs[3];
    bool labelShown, listDone;
  } cases[] = {
      {0, 1, {1, 0, 0}, {true, true, true}, true, false},    {0, 2, {2, 0, 0}, {true, true, true}, false, true},
      {0, 9, {2, 0, 0}, {true, true, true}, false, true},    {1, 0, {2, 0, 0}, {true, false, true}, true, false},
      {1, 2, {2, 2, 0}, {true, false, true}, false, true},   {2, 1, {2, 2, 1}, {true, false, false}, true, false},
      {2, 5, {2, 2, 2}, {true, false, false}, false, false},
  };
  for (const auto& c : cases) {
    // The document holds no restaurant records, so fog is cleared by the world tier alone, and a
    // done list stays where it is. Stage 0 keeps its fog object active in every case.
    const std::string document = R"({"ruleThemAllData":{"currentQuest":{"Value":)" + std::to_string(c.index) +
                                 R"(},"currentWorldTier":{"Value":)" + std::to_string(c.worldTier) + "}}}";
    Build(document, lists);
    const std::string where = "tier " + std::to_string(c.worldTier) + " index " + std::to_string(c.index);
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(stages[s]->ShownMark(), c.marks[s]) << where << " stage " << s;
      EXPECT_EQ(stages[s]->fog->ActiveSelf(), c.fogs[s]) << where << " stage " << s;
    }
    EXPECT_EQ(line->GetCurrentStage(), static_cast<StageTier>(c.worldTier)) << where;
    EXPECT_EQ(line->currentQuestIndex, c.index) << where;
    EXPECT_EQ(line->isCurrentStageQuestLineComplete, c.listDone) << where;
    // Marks and fog are right after the first frame; only the label needs this time to fade.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(LabelAlpha(), c.labelShown ? 1 : 0) << where;
  }
}

TEST_F(QuestLine, AStageWithFewerMarksThanQuestsKeepsItsLastMarkWhileItsCounterGrows) {
  const Quests lists[3] = {{Wants(1), Wants(1), Wants(1), Wants(1)}, {}, {}};
  // Two marks give looks 0 and 1 for four quests. The counter goes 1, 2, 3 while the shown mark
  // stops at 1.
  const int marks[3] = {2, 3, 3};
  Build(kNewSave, lists, marks);
  // Stops one quest short of the list's end, so the stage is still in progress when it is
  // reloaded.
  for (int quest = 1; quest <= 3; ++quest) {
    Offer();
    Seconds(kFirstStageBuild);
    EXPECT_EQ(stages[0]->progress, quest);
    EXPECT_EQ(stages[0]->ShownMark(), 1) << "after quest " << quest;
  }
  EXPECT_EQ(line->currentQuestIndex, 3);

  Build(Stored(), lists, marks);
  EXPECT_EQ(stages[0]->progress, 3);
  EXPECT_EQ(stages[0]->ShownMark(), 1) << "a reload keeps the building as it stood";
}

TEST_F(QuestLine, QuestsThatCannotBePlayedAreReportedAndCountAsDone) {
  const Quests lists[3] = {{Wants(0), Wants(-2), Wants(1, static_cast<ResourceType>(12)), Wants(2)}, {}, {}};
  // Three skipped quests move the building to mark 3, so this stage needs more than the usual
  // three marks to show it.
  const int marks[3] = {5, 3, 3};
  engine::LogCapture log;
  // The capture stands above this call because the quests are checked, reported and skipped while
  // the line starts.
  Build(kNewSave, lists, marks);
  EXPECT_EQ(line->currentQuestIndex, 3) << "the line starts at the first quest it can play";
  EXPECT_EQ(StoredQuest(), 0) << "loading writes nothing";
  EXPECT_EQ(LabelText(), "0/2");
  EXPECT_EQ(stages[0]->ShownMark(), 3) << "the building stands as if they were done";
  // The space after the number makes the match exact: "quest 1 " does not match a message about
  // quest 10.
  for (const char* quest : {"quest 0 ", "quest 1 ", "quest 2 "})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("QUESTS: ") + quest)) << quest;
}

TEST_F(QuestLine, AStageWithoutMarksIsReportedAndItsQuestsStillRun) {
  const Quests lists[3] = {{Wants(1), Wants(1)}, {}, {}};
  const int marks[3] = {0, 3, 3};
  engine::LogCapture log;
  Build(kNewSave, lists, marks);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "QUESTS: stage 'FastFoodStage' has no marks"));
  // Without marks there is no look to change, but the quest still has to take its usual time, move
  // the index and be saved.
  Offer();
  Seconds(kFirstStageBuild);
  EXPECT_EQ(line->currentQuestIndex, 1);
  EXPECT_EQ(StoredQuest(), 1);
}

TEST_F(QuestLine, AWorldTierRaisedInPlayIsSavedBeforeItsEventsAndWithTheQuestIndexInOneWrite) {
  const Quests lists[3] = {{Wants(1)}, {Wants(1)}, {}};
  Build(kNewSave, lists);
  Offer();
  Seconds(kFirstStageBuild);
  // Starts on a tier that is not expected, so the check passes only if the event really fired and
  // the data already held the new tier.
  StageTier seenByPlatforms = StageTier::CrabRestaraunt;
  levels->OnWorldTierIncresed.Subscribe(
      [&] { seenByPlatforms = game::SLS::Data().ruleThemAllData.currentWorldTier.Value(); });
  // Record and event are raised apart here because the record makes a write of its own, which must
  // fall before the count is taken.
  SaveOpenRecord(StageTier::AsianRestaurant);
  const int before = Writes();
  game::RestarauntData::OnAnyRestarauntOpened().Raise(StageTier::AsianRestaurant);
  Frames(1);
  EXPECT_EQ(seenByPlatforms, StageTier::AsianRestaurant);
  EXPECT_EQ(Writes() - before, 1);
  // Both values must land together. Tier 1 saved with the old index 1 would load as a second stage
  // whose single quest is already done.
  EXPECT_NE(Stored().find(R"("currentQuest":{"Value":0})"), std::string::npos);
  EXPECT_NE(Stored().find(R"("currentWorldTier":{"Value":1})"), std::string::npos);
}

}  // namespace
