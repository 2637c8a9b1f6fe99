/*
 * Checks how a crate button's record moves up a tier and when a stage counts as complete. The
 * fixture swaps in a recording analytics service, so a tier change can be read back as an event,
 * and the record under test is loaded into a button before AddTier is called on it.
 */
#include "game/crates/button_property.h"

#include <memory>
#include <string>
#include <vector>

#include "game/crates/button_level_stage.h"
#include "game/crates/crate_button.h"
#include "game/services/analytics_helper.h"
#include "host_fixture.h"

namespace {

using game::ButtonProperty;
using game::ResourceTier;

class TierUp : public HostTest {
 protected:
  void SetUp() override {
    analytics = std::make_shared<game::RecordingAnalytics>();
    game::AnalyticsHelper::SetService(analytics);
    button = host.CreateObject("Button")->AddComponent<game::CrateButton>();
  }
  // The service is held by the class and not by the fixture, so it is cleared here to keep this
  // recorder out of later tests.
  void TearDown() override { game::AnalyticsHelper::SetService(nullptr); }

  std::shared_ptr<game::RecordingAnalytics> analytics;
  game::CrateButton* button = nullptr;
};

// Order matters: the action runs while the record still says Second, then the tier becomes Third
// and the 7 purchases go back to 0. An action that needs the new tier cannot read it from the
// button.
TEST_F(TierUp, TheLevelUpActionSeesTheOldTierThenTheCountRestartsAndAnalyticsHearsOfIt) {
  auto record = std::make_shared<ButtonProperty>(ButtonProperty{ResourceTier::Second, game::ResourceType::Cola, 7});
  button->Load(record);
  std::vector<ResourceTier> seen;
  // Reads the tier through the button, which shares the record it was loaded with, so this sees
  // exactly what the action would see.
  record->AddTier([&](game::CrateButton& b) { seen.push_back(b.ResourceType()->TierRes); }, *button,
                  game::StageTier::FastFoodRestaurant);
  EXPECT_EQ(seen, std::vector<ResourceTier>{ResourceTier::Second});
  EXPECT_EQ(record->TierRes, ResourceTier::Third);
  EXPECT_EQ(record->CountBuy, 0);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_NE(analytics->events[0].second.find("Cola"), std::string::npos);
  EXPECT_NE(analytics->events[0].second.find("Third"), std::string::npos);
}

// Fourth is the last tier a button can reach. The call must then leave everything alone: no
// action, no event, and the count of 9 is not restarted.
TEST_F(TierUp, AtTheFourthTierNothingHappens) {
  auto record = std::make_shared<ButtonProperty>(ButtonProperty{ResourceTier::Fourth, game::ResourceType::Burger, 9});
  button->Load(record);
  int actions = 0;
  record->AddTier([&](game::CrateButton&) { ++actions; }, *button, game::StageTier::FastFoodRestaurant);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(record->TierRes, ResourceTier::Fourth);
  EXPECT_EQ(record->CountBuy, 9);
  EXPECT_TRUE(analytics->events.empty());
}

// The test is count at or above the limit, not equal to it, and the tier is checked as well: with
// a limit of 5, a count of 4 fails, 5 and 6 pass, and at Fourth even 500 fails.
TEST(ButtonlevelStage, LevelsUpOnceTheCountIsReachedAndNeverAtTheFourthTier) {
  struct Case {
    ResourceTier tier;
    int countToLevel, count;
    bool levels;
  };
  const Case cases[] = {
      {ResourceTier::First, 5, 4, false},  {ResourceTier::First, 5, 5, true},
      {ResourceTier::Third, 5, 6, true},  // a table shortened under an old save does not stick
      {ResourceTier::Fourth, 5, 5, false}, {ResourceTier::Fourth, 5, 500, false},
  };
  for (const Case& c : cases) {
    const game::ButtonlevelStage stage{c.tier, c.countToLevel, 10};
    EXPECT_EQ(stage.CheckCount(c.count), c.levels) << "tier " << static_cast<int>(c.tier) << ", count " << c.count;
  }
}

}  // namespace
