/*
 * Plays the level cycle of the game in a test host: start-up, moving to the next level, ending a
 * level and mapping level numbers to scenes. The fixture puts recorders in place of the haptics
 * and analytics services, and LoadMain writes the game's events into one journal in the order they
 * fire. Tests then step frames or seconds and compare the journal, the recorders, the save and the
 * loaded scenes. Recorders go in before the main scene loads, so start-up is recorded too.
 */
#include <vector>

#include "engine/platform/log.h"
#include "game/core/scene_levels_provider.h"
#include "game/game_fixture.h"
#include "game/progression/game_c.h"
#include "game/progression/levels_controller.h"
#include "game/services/analytics_helper.h"
#include "game/services/taptic.h"

namespace {

using game::GameC;

// PlayDefault leaves -1 in the same list as the presets, so one comparison checks both kinds of
// call and their order.
class RecordingHaptics : public game::HapticsService {
 public:
  void Play(game::HapticPreset p) override { played.push_back(static_cast<int>(p)); }
  void PlayDefault() override { played.push_back(-1); }
  std::vector<int> played;
};

// A provider that reports a fixed number of levels and remembers what it was asked.
class FakeProvider : public engine::Component, public game::ILevelProvider {
 public:
  int count = 10;
  std::vector<int> asked;
  engine::Event<int> loaded;
  engine::Event<int>& OnLevelLoaded() override { return loaded; }
  int LevelsCount() const override { return count; }
  void LoadLevel(int n) override { asked.push_back(n); }
};

class LevelCycle : public GameTest {
 protected:
  void SetUp() override {
    StartHost();
    UseContent();
    // The fixture shares ownership with the static service, so a test can read or clear the list
    // while the game writes to it.
    haptics = std::make_shared<RecordingHaptics>();
    game::Taptic::SetService(haptics);
    analytics = std::make_shared<game::RecordingAnalytics>();
    game::AnalyticsHelper::SetService(analytics);
  }
  void TearDown() override {
    // The host goes first, while both recorders are still installed for whatever its teardown
    // calls. Clearing the static slots afterwards keeps this test's recorders out of the next one.
    host.reset();
    game::Taptic::SetService(nullptr);
    game::AnalyticsHelper::SetService(nullptr);
  }
  // The main scene of the content, its scene fader included.
  void LoadMain() {
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    ASSERT_NE(host->Scenes().LoadScene(0), nullptr);
    GameC* g = GameC::Registration();
    ASSERT_NE(g, nullptr);
    // Subscribing before the first frame runs is what lets the journal catch "init", which fires
    // on the second frame.
    g->OnInitCompleted.Subscribe([this] { journal.push_back("init"); });
    g->OnShowFadeUI.Subscribe([this] { journal.push_back("fade"); });
    g->OnLevelStartLoading.Subscribe([this](int level) { journal.push_back("loading " + std::to_string(level)); });
    g->OnLevelLoaded.Subscribe([this](int scene) { journal.push_back("loaded " + std::to_string(scene)); });
  }
  std::vector<std::string> journal;
  std::shared_ptr<RecordingHaptics> haptics;
  std::shared_ptr<game::RecordingAnalytics> analytics;
};

// Two frames bring "init" and "fade", the next 0.25 s adds nothing, and by 0.75 s "loading 1" has
// followed.
TEST_F(LevelCycle, StartUpInitialisesThenLoadsTheStoredLevelBesideTheMainScene) {
  LoadMain();
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "initialisation comes one frame after the first";
  EXPECT_EQ(host->GetClock().TargetFrameRate(), 60);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"init", "fade"}));
  EXPECT_EQ(Writes(), 1) << "the initialisation writes the save";
  Seconds(0.25);
  EXPECT_EQ(journal.size(), 2u) << "loading waits for the fader to cover the screen";
  Seconds(0.5);
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[2], "loading 1");
  Frames(4);
  EXPECT_EQ(journal.back(), "loaded 1");
  // Scene 0 stays loaded as the base; the level sits beside it at position 1 and becomes the
  // active scene.
  ASSERT_EQ(host->Scenes().SceneCount(), 2);
  EXPECT_EQ(host->Scenes().SceneAt(1)->BuildIndex(), 1);
  EXPECT_EQ(host->Scenes().ActiveScene(), host->Scenes().SceneAt(1));
  EXPECT_EQ(haptics->played, (std::vector<int>{static_cast<int>(game::HapticPreset::LightImpact)}));
  ASSERT_GE(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[0].kind, "init");
  EXPECT_EQ(analytics->events[1].kind, "progression");
  EXPECT_EQ(analytics->events[1].status, game::ProgressionStatus::Complete);
  EXPECT_EQ(analytics->events[1].first, "1");
}

TEST_F(LevelCycle, NextLevelSavesAtOnceAndLoadsTheMappedScene) {
  store->SetString("Data", R"({"Game":{"Level":{"Value":5}}})");
  LoadMain();
  Seconds(2);
  // Taken after start-up has settled, so its own writes are not mistaken for the one NextLevel
  // makes.
  const int writes = Writes();
  journal.clear();
  GameC::Instance()->NextLevel();
  // No frame runs between NextLevel and these checks, so both the new value and the write must
  // happen inside the call.
  EXPECT_EQ(game::SLS::Data().Game.Level.Value(), 6);
  EXPECT_GT(Writes(), writes);
  EXPECT_NE(Stored().find(R"("Level":{"Value":6})"), std::string::npos);
  Seconds(2);
  // Three level scenes, no offset: level 6 repeats scene 3.
  EXPECT_EQ(journal.back(), "loaded 3");
  ASSERT_EQ(host->Scenes().SceneCount(), 2) << "the previous level scene is gone";
  EXPECT_EQ(host->Scenes().SceneAt(1)->BuildIndex(), 3);
}

TEST_F(LevelCycle, LevelEndPlaysItsHapticBeforeTheEndIsAnnounced) {
  LoadMain();
  Seconds(2);
  haptics->played.clear();
  std::vector<int> atEnd;
  // Copies the list at the moment of the announcement; a haptic played after the event would leave
  // the copy empty.
  GameC::Instance()->OnLevelEnd.Subscribe([&](bool) { atEnd = haptics->played; });
  GameC::Instance()->LevelEnd(true);
  EXPECT_EQ(atEnd, (std::vector<int>{static_cast<int>(game::HapticPreset::Success)}));
  haptics->played.clear();
  GameC::Instance()->LevelEnd(false);
  EXPECT_EQ(haptics->played, (std::vector<int>{static_cast<int>(game::HapticPreset::Failure)}));
}

TEST_F(LevelCycle, LevelNumbersMapToScenesAndRepeatAfterTheOffset) {
  auto* o = host->CreateObject("levels");
  // The provider goes on before the controller, which already complains about a missing one while
  // it is being added.
  auto* provider = o->AddComponent<FakeProvider>();
  auto* levels = o->AddComponent<game::LevelsController>();
  struct Case {
    int offset, level, scene;
  } cases[] = {{0, 1, 1},  {0, 10, 10}, {0, 11, 1}, {0, 21, 1}, {3, 10, 10}, {3, 11, 4},
               {3, 12, 5}, {3, 17, 10}, {3, 18, 4}, {0, 0, 1},  {3, -4, 1},  {10, 11, 1}};
  // Past the last of 10 scenes, levels cycle through those after the offset. With offset 3 that is
  // scenes 4 to 10: level 11 gives 4, 17 gives 10, and 18 wraps to 4. Levels below 1 give scene 1,
  // and so does offset 10, which leaves no scene to cycle through.
  for (const Case& c : cases) {
    levels->levelOffset = c.offset;
    EXPECT_EQ(levels->AdjustLevelNumber(c.level), c.scene) << "offset " << c.offset << " level " << c.level;
  }
  provider->count = 0;
  // The last case left the offset at 10. The count changed on the provider takes effect without
  // making a new controller.
  levels->levelOffset = 0;
  EXPECT_EQ(levels->AdjustLevelNumber(4), 4) << "no count: the number itself";
}

TEST_F(LevelCycle, WithoutAProviderTheControllerWarnsInItsOwnWords) {
  // Capture has to start before the controller is added, because the warning comes during
  // AddComponent, with no frame run.
  engine::LogCapture log;
  auto* o = host->CreateObject("lonely");
  auto* levels = o->AddComponent<game::LevelsController>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Провайдер не выбран! Так это не работает"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lonely"));
  EXPECT_EQ(levels->LevelsCount(), 0);
}

}  // namespace
