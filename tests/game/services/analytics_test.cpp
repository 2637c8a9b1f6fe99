/*
 * Checks what the game reports to its analytics and haptics services by putting test doubles in
 * their place. The analytics tests run on a started host with a recorder installed, drive the
 * static helper or the play-time counter, then compare recorded events, log lines and stored
 * seconds. Both services are installed through static setters, so a double left in place would
 * carry over into the next test.
 */
#include "engine/platform/log.h"
#include "game/game_fixture.h"
#include "game/services/analytics_helper.h"
#include "game/services/playtime_analytics.h"
#include "game/services/taptic.h"

namespace {

using game::AnalyticsHelper;
using game::PlaytimeAnalytics;

class Analytics : public GameTest {
 protected:
  void SetUp() override {
    StartHost();
    recorder = std::make_shared<game::RecordingAnalytics>();
    AnalyticsHelper::SetService(recorder);
  }
  void TearDown() override {
    // The host goes first, so no routine of it is still running when the service is taken away.
    host.reset();
    AnalyticsHelper::SetService(nullptr);
  }
  // The names of the design events alone, in the order they were sent; progression events are
  // skipped.
  std::vector<std::string> Designs() const {
    std::vector<std::string> out;
    for (auto& e : recorder->events)
      if (e.kind == "design") out.push_back(e.first);
    return out;
  }
  std::shared_ptr<game::RecordingAnalytics> recorder;
};

TEST_F(Analytics, ProgressionEventsCarryTheExactStringsAndLogLines) {
  engine::LogCapture log;
  AnalyticsHelper::Init();
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::BuyAutomatization(game::StageTier::AsianRestaurant);
  AnalyticsHelper::BuyRestaraunt(game::StageTier::ItalianRestaurant);
  AnalyticsHelper::UpgradeButton({game::ResourceTier::Third, game::ResourceType::Pizza, 0});
  AnalyticsHelper::BuySlot(game::StageTier::FastFoodRestaurant, "2");
  // Six calls give one event each, in call order, so the indexes below follow the calls above.
  ASSERT_EQ(recorder->events.size(), 6u);
  EXPECT_EQ(recorder->events[1].first, "1");
  // The trailing space is part of the event name; trimming it would change what is sent.
  EXPECT_EQ(recorder->events[2].first, "Auto buy ");
  EXPECT_EQ(recorder->events[2].second, "AsianRestaurant");
  EXPECT_EQ(recorder->events[3].first, "Restaraunt UNLOCKED ");
  EXPECT_EQ(recorder->events[4].second, "Button Type Pizza Button LVL Third");
  EXPECT_EQ(recorder->events[5].second, "Stage FastFoodRestaurant NamePoint_2");
  for (const char* line : {"Analytics - Init", "Analytics - StartLevel:1", "Auto buy in : AsianRestaurant",
                           "Restaraunt  UNLOCKED: ItalianRestaurant", "Button TYPE: Pizza Button LVL: Third",
                           "Slot buy in : FastFoodRestaurant NamePoint : 2"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
  EXPECT_EQ(AnalyticsHelper::GetCurrentLevelName(), "Level_1");
}

TEST_F(Analytics, PlayTimeCountsToTenMinutesAndCarriesOver) {
  // One second short of ten minutes: two ticks bring 599 to 601, and passing 600 reports minute
  // 600 / 60 = 10.
  store->SetInt(PlaytimeAnalytics::PlaytimeKey, 599);
  PlaytimeAnalytics::Initialize();
  ASSERT_NE(host->FindObject("PlaytimeAnalytics"), nullptr);
  Seconds(2.1);
  EXPECT_EQ(store->GetInt(PlaytimeAnalytics::PlaytimeKey), 601);
  EXPECT_EQ(Designs(), (std::vector<std::string>{"Playtime:10"}));
  EXPECT_EQ(host->Routines().Count(), 0u) << "the count ends past ten minutes";
  Seconds(2);
  EXPECT_EQ(store->GetInt(PlaytimeAnalytics::PlaytimeKey), 601);
}

TEST_F(Analytics, PastTenMinutesNoCounterIsMade) {
  // 601 is the value at which the count above ended, so a later start finds nothing left to count.
  store->SetInt(PlaytimeAnalytics::PlaytimeKey, 601);
  PlaytimeAnalytics::Initialize();
  EXPECT_EQ(host->FindObject("PlaytimeAnalytics"), nullptr);
}

TEST_F(Analytics, ANewInstallReportsOneMinuteAtATime) {
  PlaytimeAnalytics::Initialize();
  // Minutes fall at 60 s and 120 s; the 5 s on top keep the second one clear of the edge.
  Seconds(125);
  EXPECT_EQ(Designs(), (std::vector<std::string>{"Playtime:1", "Playtime:2"}));
}

class ThrowingAnalytics : public game::AnalyticsService {
 public:
  void Initialize() override { throw std::runtime_error("offline"); }
  void Progression(game::ProgressionStatus, const std::string&, const std::string&) override {
    throw std::runtime_error("offline");
  }
  void Design(const std::string&) override { throw std::runtime_error("offline"); }
};

TEST_F(Analytics, AFailingServiceNeverStopsTheGame) {
  // Takes the place of the recorder from SetUp; TearDown clears it like any other service.
  AnalyticsHelper::SetService(std::make_shared<ThrowingAnalytics>());
  engine::LogCapture log;
  AnalyticsHelper::Init();
  AnalyticsHelper::StartLevel();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "offline"));
  // The level counts as started even though reporting it threw.
  EXPECT_TRUE(AnalyticsHelper::LevelWasStarted());
}

class CountingHaptics : public game::HapticsService {
 public:
  void Play(game::HapticPreset) override { ++plays; }
  void PlayDefault() override { ++plays; }
  // Both kinds of play add to one count, so a test sees how many effects ran but not which.
  int plays = 0;
};

TEST(Haptics, NothingPlaysWhenSwitchedOff) {
  auto h = std::make_shared<CountingHaptics>();
  game::Taptic::SetService(h);
  game::Taptic::SetTapticOn(false);
  for (auto play : {&game::Taptic::Selection, &game::Taptic::Success, &game::Taptic::Failure, &game::Taptic::Warning,
                    &game::Taptic::Light, &game::Taptic::Medium, &game::Taptic::Heavy, &game::Taptic::RigidImpact,
                    &game::Taptic::SoftImpact, &game::Taptic::Default})
    play();
  // None of the ten entry points may get past the switch to the service.
  EXPECT_EQ(h->plays, 0);
  game::Taptic::SetTapticOn(true);
  game::Taptic::Default();
  game::Taptic::Light();
  EXPECT_EQ(h->plays, 2);
  game::Taptic::SetService(nullptr);
}

}  // namespace
