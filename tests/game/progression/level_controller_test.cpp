/*
 * Checks how experience points turn into levels, what is announced and in which order, and what
 * reaches the saved document. The fixture starts from a stored document with level 1 and 8 XP, two
 * short of the first threshold, and the controller reads it in Init. Tests then call GainXp and
 * look at the controller, the event journal and the store. Developer tools and analytics are
 * static switches, so the tests using them set them back.
 */
#include "game/progression/level_controller.h"

#include "game/devtools/developer_tools.h"
#include "game/game_fixture.h"
#include "game/save/save_document_limits.h"
#include "game/services/analytics_helper.h"

namespace {

using game::LevelController;

class Experience : public GameTest {
 protected:
  void SetUp() override {
    StartHost(R"({"ruleThemAllData":{"playerLevel":{"Value":1},"playerXp":{"Value":8}}})");
    // The save store must exist before Init, which takes level and XP from the loaded data.
    AddSaveStore(0);
    xp = host->CreateObject("xp")->AddComponent<LevelController>();
    xp->OnXpGAined.Subscribe([this] { journal.push_back("xp"); });
    xp->OnLevelGained.Subscribe([this] {
      journal.push_back("level");
      // Sampled inside the handler, because the threshold changes once the level event is over.
      // The fields start at -1, so a handler that never ran shows up.
      thresholdDuringLevelUp = xp->GetXpToReachNextLevel();
      progressDuringLevelUp = xp->GetLEvelProgressNOrmalized();
    });
    xp->Init();
    // Drops whatever Init announced, leaving only the test's own events.
    journal.clear();
  }
  LevelController* xp = nullptr;
  std::vector<std::string> journal;
  int thresholdDuringLevelUp = -1;
  float progressDuringLevelUp = -1;
};

TEST_F(Experience, ThresholdsFollowTheFormula) {
  // The step between levels grows by 5 each time: 10 + 5 × level × (level - 1) / 2. Level 4 gives
  // 10 + 5 × 6 = 40.
  const std::pair<int, int> table[] = {{1, 10},  {2, 15},  {3, 25},  {4, 40},   {5, 60},   {6, 85},
                                       {7, 115}, {8, 150}, {9, 190}, {10, 235}, {15, 535}, {20, 960}};
  for (auto [level, threshold] : table) EXPECT_EQ(xp->ThresholdFor(level), threshold) << level;
}

TEST_F(Experience, ALevelUpEmptiesTheXpAndRaisesLevelBeforeXp) {
  EXPECT_EQ(xp->GetLevel(), 1);
  EXPECT_EQ(xp->GetCurrentXp(), 8);
  // 8 + 2 meets the threshold of 10 exactly, and reaching it is enough.
  xp->GainXp(2);
  EXPECT_EQ(xp->GetLevel(), 2);
  EXPECT_EQ(xp->GetCurrentXp(), 0);
  EXPECT_EQ(xp->GetXpToReachNextLevel(), 15);
  EXPECT_EQ(journal, (std::vector<std::string>{"level", "xp"}));
  EXPECT_EQ(thresholdDuringLevelUp, 10) << "handlers still see the old threshold";
  EXPECT_EQ(progressDuringLevelUp, 0.0f);
  EXPECT_NE(Stored().find(R"("playerLevel":{"Value":2})"), std::string::npos);
  EXPECT_NE(Stored().find(R"("playerXp":{"Value":0})"), std::string::npos);
}

TEST_F(Experience, ALevelUpReachesTheStoreInOneWriteWithItsXpReset) {
  const int before = Writes();
  xp->GainXp(2);
  EXPECT_EQ(Writes() - before, 1) << "no write may hold the new level with the old XP";
  EXPECT_NE(Stored().find(R"("playerLevel":{"Value":2},"xpToReachNextLevel":null,"playerXp":{"Value":0})"),
            std::string::npos)
      << Stored();
}

TEST_F(Experience, GainsAtTheTopLevelOrOfAnyAmountStayInRange) {
  // Writes to the loaded data and runs Init again so that the controller takes over the new level.
  game::SLS::Data().ruleThemAllData.playerLevel.SetValue(game::kMaxPlayerLevel);
  xp->Init();
  xp->GainXp(2147483647);
  // A plain int sum would overflow on this second gain; XP has to stop at its cap. The negative
  // gain below likewise stops at 0.
  xp->GainXp(2147483647);
  EXPECT_EQ(xp->GetLevel(), game::kMaxPlayerLevel) << "the last level is not left";
  EXPECT_EQ(xp->GetCurrentXp(), game::kMaxPlayerXp);
  xp->GainXp(-2147483647);
  EXPECT_EQ(xp->GetCurrentXp(), 0);
}

TEST_F(Experience, OneLevelPerGainWhateverTheAmount) {
  // 8 + 25 = 33 exceeds the threshold by 23, more than the 15 that level 2 needs, but the surplus
  // is dropped and not carried over.
  xp->GainXp(25);
  EXPECT_EQ(xp->GetLevel(), 2);
  EXPECT_EQ(xp->GetCurrentXp(), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "level"), 1);
}

TEST_F(Experience, GainingNothingStillAnnouncesButSavesNothing) {
  const int before = Writes();
  xp->GainXp(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"xp"}));
  EXPECT_EQ(Writes(), before);
  EXPECT_TRUE(xp->CheckLvl(1));
  EXPECT_FALSE(xp->CheckLvl(2));
}

TEST_F(Experience, TheDeveloperKeyGivesTenXpOnlyWithTheDeveloperToolsOn) {
  Frames(1);
  host->GetInput().Queue({engine::InputEvent::Kind::KeyDown, {}, engine::Key::F, 0});
  Frames(1);
  // The key must come up first, or the later KeyDown would not count as a new press.
  host->GetInput().Queue({engine::InputEvent::Kind::KeyUp, {}, engine::Key::F, 0});
  Frames(1);
  EXPECT_EQ(xp->GetLevel(), 1) << "normal play has no XP key";
  game::DeveloperTools::SetEnabled(true);
  host->GetInput().Queue({engine::InputEvent::Kind::KeyDown, {}, engine::Key::F, 0});
  Frames(1);
  EXPECT_EQ(xp->GetLevel(), 2) << "8 + 10 passes the threshold of 10";
  // Three more frames at 10 XP each would pass level 2's threshold of 15, so a key that repeats
  // while held would show as level 3.
  Frames(3);
  game::DeveloperTools::SetEnabled(false);
  EXPECT_EQ(xp->GetLevel(), 2) << "held down is not pressed again";
}

TEST_F(Experience, ALevelGainedBeforeAnyLevelLoadReportsNothing) {
  auto analytics = std::make_shared<game::RecordingAnalytics>();
  game::AnalyticsHelper::SetService(analytics);
  // Raises the level to 2 unreported. The next gain reaches 3, and that is the value the report
  // carries.
  xp->GainXp(100);
  EXPECT_TRUE(analytics->events.empty());
  game::AnalyticsHelper::StartLevel();
  xp->GainXp(100);
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[1].first, "Player Level ");
  EXPECT_EQ(analytics->events[1].second, "3");
  // The service is static, so the recorder is removed to keep later tests from reporting into it.
  game::AnalyticsHelper::SetService(nullptr);
}

}  // namespace
