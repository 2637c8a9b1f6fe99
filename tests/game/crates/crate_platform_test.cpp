#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "game/crates/crate_fixture.h"
#include "game/services/analytics_helper.h"

namespace {

using game::CratePlatform;
using game::ResourceTier;

class Platforms : public CrateWorld {
 protected:
  void TearDown() override { game::AnalyticsHelper::SetService(nullptr); }

  void ClearSlots() {
    for (auto* slot : slots) slot->ClearSlot();
    Frames(1);
  }
  // Buys n crates, emptying the slots after each so there is always room.
  void BuyWithRoom(int n) {
    for (int i = 0; i < n; ++i) {
      Buy();
      ClearSlots();
    }
  }
  std::string Labels() const { return button->lvl->text + " | " + button->price->text + " | " + button->count->text; }
  // A document whose platform table is `table`.
  static std::string WithTable(const std::string& table) {
    return R"({"Game":{"Coins":{"Value":1000}},"PlatformButtonData":)" + table + "}";
  }
};

TEST_F(Platforms, HoldingAButtonBuysACrateEveryPressIntervalUntilTheSlotsAreFull) {
  BuildAndSetUp();
  SetCoins(1000);
  int attempts = 0, bought = 0;
  CratePlatform::OnAnyCrateBuyed().Subscribe([&] { ++attempts; });
  platform->OnCrateBuyed.Subscribe([&] { ++bought; });
  Hold(*button, 1);
  EXPECT_EQ(CratesPlaced(), 1);
  Hold(*button, 9);
  EXPECT_EQ(CratesPlaced(), 1) << "0.15 s between presses: ten frames";
  Hold(*button, 1);
  EXPECT_EQ(CratesPlaced(), 2);
  Hold(*button, 10);
  EXPECT_EQ(CratesPlaced(), 3);
  EXPECT_EQ(bought, 3);
  EXPECT_EQ(Coins(), 1000 - 3 * 20);
  EXPECT_FALSE(outOfSpace->IsShowed());
  Hold(*button, 10);
  EXPECT_TRUE(outOfSpace->IsShowed());
  EXPECT_EQ(attempts, 4) << "a refused attempt is announced as well";
  EXPECT_EQ(bought, 3);
  EXPECT_EQ(Coins(), 1000 - 3 * 20) << "no room, no payment";
}

TEST_F(Platforms, ACrateIsBoughtWithExactlyItsPriceAndRefusedForOneCoinLess) {
  struct Case {
    int coins;
    int crates;
    int left;
    bool noMoneyShown;
  };
  for (const Case& c : {Case{20, 1, 0, false}, Case{19, 0, 19, true}}) {
    BuildAndSetUp();
    SetCoins(c.coins);
    Buy();
    EXPECT_EQ(CratesPlaced(), c.crates) << c.coins << " coins";
    EXPECT_EQ(Coins(), c.left);
    EXPECT_EQ(noMoney->IsShowed(), c.noMoneyShown);
    EXPECT_FALSE(outOfSpace->IsShowed());
  }
}

// The price shows whether the coins cover it, and follows every change of the
// balance: spending, earning, and the stored value set from elsewhere.
TEST_F(Platforms, APriceTheCoinsDoNotCoverShowsSoUntilTheyDo) {
  BuildAndSetUp();
  SetCoins(25);
  Frames(1);
  EXPECT_EQ(button->price->color, button->affordableColor) << "25 coins cover 20";
  Buy();
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(button->price->color, button->unaffordableColor) << "5 coins do not";
  game::SLS::Data().Game.Coins.SetValue(20);
  EXPECT_EQ(button->price->color, button->affordableColor) << "exactly the price is enough";
  game::SLS::Data().Game.Coins.SetValue(19);
  EXPECT_EQ(button->price->color, button->unaffordableColor);
}

// With the shelf full and the coins short, the player hears about the shelf:
// a crate can be tapped empty at once, while coins take serving to earn, and
// a free slot is needed before any amount of coins buys a crate.
TEST_F(Platforms, AFullShelfIsReportedBeforeMissingCoins) {
  BuildAndSetUp();
  SetCoins(60);
  Buy(3);
  ASSERT_EQ(CratesPlaced(), 3);
  ASSERT_EQ(Coins(), 0);
  Seconds(1);  // the purchase messages, if any, are over
  Buy();
  EXPECT_TRUE(outOfSpace->IsShowed());
  EXPECT_FALSE(noMoney->IsShowed());
}

TEST_F(Platforms, TheButtonCountsItsPurchasesAndMovesUpATierOnTheLastOne) {
  auto analytics = std::make_shared<game::RecordingAnalytics>();
  game::AnalyticsHelper::SetService(analytics);
  BuildAndSetUp();
  SetCoins(10000);
  EXPECT_EQ(Labels(), "Lvl 1 | 20 | 0/5 ");
  BuyWithRoom(4);
  EXPECT_EQ(Labels(), "Lvl 1 | 20 | 4/5 ");
  EXPECT_EQ(Count("GoldCoins"), 0);
  BuyWithRoom(1);
  EXPECT_EQ(Labels(), "Lvl 2 | 60 | 0/5 ");
  EXPECT_EQ(Count("GoldCoins"), 1);
  EXPECT_EQ(Coins(), 10000 - 5 * 20) << "the fifth purchase is charged at the old price";
  EXPECT_EQ(analytics->events.size(), 1u);
  BuyWithRoom(1);
  EXPECT_EQ(Coins(), 10000 - 5 * 20 - 60);
  EXPECT_EQ(slots[0]->GetCrateOnSlot(), nullptr);
  Buy();
  EXPECT_EQ(slots[0]->GetCrateOnSlot()->GetTier(), ResourceTier::Second) << "crates of the new tier";
  ClearSlots();
  BuyWithRoom(3);
  EXPECT_EQ(Labels(), "Lvl 3 | 200 | 0/5 ");
  // Reaching the third tier shifted the burger orders toward better dishes.
  std::vector<int> percents;
  for (const auto& step : Burgers().ResourceFoodStep) percents.push_back(step.Percent);
  EXPECT_EQ(percents, (std::vector<int>{30, 25, 35, 10}));
}

TEST_F(Platforms, AStoredFifthTierIsShownAndSoldAsTheFourthWhichIsMax) {
  BuildAndSetUp(WithTable(
      R"({"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[{"TierRes":4,"TypeRes":0,"CountBuy":7}],"SlotsWithItem":[]}]})"));
  EXPECT_EQ(Labels(), "Lvl 4 | 700 | MAX");
  BuyWithRoom(1);
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(button->ResourceType()->TierRes, ResourceTier::Fourth);
  EXPECT_EQ(button->ResourceType()->CountBuy, 8) << "the count grows without effect";
  EXPECT_EQ(Labels(), "Lvl 4 | 700 | MAX");
  EXPECT_EQ(Count("GoldCoins"), 0);
}

TEST_F(Platforms, AfterAReloadTheSlotsGetTheirCratesBackAsTheyWereAndTheButtonItsCount) {
  BuildAndSetUp();
  SetCoins(1000);
  Buy(2);
  Hold(*slots[0]->GetCrateOnSlot(), 1);  // one dish out of the first crate
  const std::string saved = StoredAfterWindow();
  EXPECT_NE(saved.find(R"("ButtonPropertys":[{"TierRes":0,"TypeRes":0,"CountBuy":2}])"), std::string::npos) << saved;

  BuildAndSetUp(saved);
  ASSERT_EQ(CratesPlaced(), 2);
  Frames(1);
  EXPECT_EQ(slots[0]->GetCrateOnSlot()->quantityOfRecources, 2) << "the crate resumes where it was";
  EXPECT_EQ(slots[1]->GetCrateOnSlot()->quantityOfRecources, 3);
  EXPECT_EQ(slots[1]->GetCrateOnSlot()->GetTier(), ResourceTier::First);
  EXPECT_TRUE(slots[2]->GetIsEmpty());
  EXPECT_EQ(Labels(), "Lvl 1 | 20 | 2/5 ");
  Buy();
  EXPECT_EQ(CratesPlaced(), 3);
  EXPECT_EQ(button->ResourceType()->CountBuy, 3);
}

// Each restart takes what the last write held: the board and the crates of one moment.
TEST_F(Platforms, RestartsDoNotRefillAPartlyUsedCrate) {
  BuildAndSetUp();
  resources->Load();  // the board is saved, as once the level has loaded
  SetCoins(1000);
  Buy();
  int released = 0;
  for (int restart = 0; restart < 4 && CratesPlaced() == 1; ++restart) {
    Hold(*slots[0]->GetCrateOnSlot(), 1);  // one dish, then the game stops
    ++released;
    BuildAndSetUp(StoredAfterWindow());
    resources->Load();
    Frames(1);
  }
  EXPECT_EQ(released, 3) << "a crate of three gives three dishes, restarts or not";
  EXPECT_EQ(CratesPlaced(), 0);
  EXPECT_EQ(resources->RegisteredCount(), 3u) << "and the dishes are on the board";
}

TEST_F(Platforms, EveryWriteCarriesTheBoardAsItIsThen) {
  BuildAndSetUp();
  resources->Load();
  SetCoins(1000);
  Buy();
  Seconds(1.1);
  resources->saveTimer = 1000;  // no timed save of the board from here on
  Hold(*slots[0]->GetCrateOnSlot(), 1);
  Seconds(2);     // landed and registered
  SetCoins(500);  // any write, here one the board did not ask for
  EXPECT_NE(Stored().find(R"("resources":{"Value":[{"position")"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find(R"("quantityOfRecources":2)"), std::string::npos) << Stored();
}

TEST_F(Platforms, ADishStillOnItsWayWhenTheGameStopsIsStillInItsCrate) {
  BuildAndSetUp();
  resources->Load();
  SetCoins(1000);
  Buy();
  Seconds(1.1);
  Hold(*slots[0]->GetCrateOnSlot(), 1);  // the dish jumps; the write of the tap sees it in the air
  BuildAndSetUp(Stored());
  resources->Load();
  Frames(1);
  ASSERT_EQ(CratesPlaced(), 1);
  EXPECT_EQ(slots[0]->GetCrateOnSlot()->quantityOfRecources + static_cast<int>(resources->RegisteredCount()), 3);
}

TEST_F(Platforms, ASlotEntryWithoutACountGetsAFreshlyFilledCrate) {
  // As saves made before the count was kept.
  BuildAndSetUp(WithTable(
      R"({"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[],"SlotsWithItem":[)"
      R"({"IsOpen":false,"ItemInSlots":{"TierRes":0,"TypeRes":0,"CountBuy":0}},)"
      R"({"IsOpen":false,"ItemInSlots":{"TierRes":0,"TypeRes":0,"CountBuy":0},"quantityOfRecources":99}]}]})"));
  Frames(1);
  ASSERT_EQ(CratesPlaced(), 2);
  EXPECT_EQ(slots[0]->GetCrateOnSlot()->quantityOfRecources, 3);
  EXPECT_EQ(slots[1]->GetCrateOnSlot()->quantityOfRecources, 3) << "never more than a crate can hold";
}

TEST_F(Platforms, APurchaseAfterAQuietSpellIsStoredThoughItsPaymentWasWrittenFirst) {
  BuildAndSetUp(WithTable(R"({"PlatformList":[]})"));
  Seconds(1.1);
  Buy();  // the payment is written at once, the table changes just after it
  const std::string stored = StoredAfterWindow();
  EXPECT_NE(stored.find(R"("Coins":{"Value":980})"), std::string::npos);
  EXPECT_NE(
      stored.find(R"("ButtonPropertys":[{"TierRes":0,"TypeRes":0,"CountBuy":1}],"SlotsWithItem":[{"IsOpen":false,)"),
      std::string::npos)
      << stored;
}

// The game can die right after a purchase: what is stored then must hold
// both the payment and the crate, or neither.
TEST_F(Platforms, APurchaseIsStoredWholeTheMomentItIsMade) {
  BuildAndSetUp(WithTable(R"({"PlatformList":[]})"));
  Seconds(1.1);  // a quiet spell: the next save is written at once
  const int before = Writes();
  button->Interact();
  EXPECT_EQ(Writes() - before, 1);
  const std::string stored = Stored();
  EXPECT_NE(stored.find(R"("Coins":{"Value":980})"), std::string::npos) << stored;
  EXPECT_NE(
      stored.find(R"("ButtonPropertys":[{"TierRes":0,"TypeRes":0,"CountBuy":1}],"SlotsWithItem":[{"IsOpen":false,)"),
      std::string::npos)
      << stored;
}

TEST_F(Platforms, ACrateUsedUpBeforeTheFirstReloadDoesNotComeBack) {
  BuildAndSetUp();  // a new game: no stored platform yet
  SetCoins(1000);
  Buy();
  Hold(*slots[0]->GetCrateOnSlot(), 40);  // all three dishes, then the crate leaves
  ASSERT_TRUE(slots[0]->GetIsEmpty());
  BuildAndSetUp(StoredAfterWindow());
  EXPECT_EQ(CratesPlaced(), 0);
  EXPECT_EQ(Coins(), 980);
}

TEST_F(Platforms, BrokenSlotEntriesAreSkipped) {
  engine::LogCapture log;
  BuildAndSetUp(WithTable(R"({"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[],"SlotsWithItem":[)"
                          R"({"IsOpen":false,"ItemInSlots":null},)"
                          R"({"IsOpen":false,"ItemInSlots":{"TierRes":2,"TypeRes":0,"CountBuy":0}},)"
                          R"({"IsOpen":true,"ItemInSlots":{"TierRes":1,"TypeRes":0,"CountBuy":0}},)"
                          R"({"IsOpen":false,"ItemInSlots":{"TierRes":1,"TypeRes":0,"CountBuy":0}}]}]})"));
  EXPECT_TRUE(slots[0]->GetIsEmpty()) << "a closed slot without a crate record";
  ASSERT_FALSE(slots[1]->GetIsEmpty());
  EXPECT_EQ(slots[1]->GetCrateOnSlot()->GetTier(), ResourceTier::Third);
  EXPECT_TRUE(slots[2]->GetIsEmpty()) << "an open slot is not refilled";
  EXPECT_EQ(CratesPlaced(), 1) << "the fourth entry names a slot the platform lacks";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "slot 3"));
  EXPECT_EQ(Labels(), "Lvl 1 | 20 | 0/5 ") << "no stored button: the designer record";
}

TEST_F(Platforms, NoCoinsAreTakenForACrateThatCannotBeMade) {
  BuildAndSetUp();
  SetCoins(1000);
  Burgers().FoodCrates.clear();
  engine::LogCapture log;
  Buy();
  EXPECT_EQ(CratesPlaced(), 0);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(button->ResourceType()->CountBuy, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no crate template"));
}

TEST_F(Platforms, OrdersNeverFallBelowTheTierOfTheButtonSellingTheDish) {
  BuildAndSetUp(WithTable(
      R"({"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[{"TierRes":2,"TypeRes":0,"CountBuy":0}],"SlotsWithItem":[]}]})"));
  EXPECT_EQ(platform->GetMinTierFromButton(game::ResourceType::Burger), ResourceTier::Third);
  for (int i = 0; i < 200; ++i) {
    game::BaseResource* dish = catalogue->GetRandomDish(game::StageTier::FastFoodRestaurant, platform);
    ASSERT_NE(dish, nullptr);
    EXPECT_GE(dish->tier, ResourceTier::Third);
  }
}

TEST_F(Platforms, EachGainedLevelRaisesThePlatformTierUpToTheFifthAndANewWorldResetsIt) {
  BuildAndSetUp(R"({"ruleThemAllData":{"currentPlatformTier":{"Value":3}}})");
  EXPECT_EQ(platform->resourceTier, ResourceTier::Fourth);
  for (int i = 0; i < 3; ++i) levels->OnLevelGained.Raise();
  EXPECT_EQ(platform->resourceTier, ResourceTier::Fifth);
  EXPECT_EQ(game::SLS::Data().ruleThemAllData.currentPlatformTier.Value(), ResourceTier::Fifth);
  levels->OnWorldTierIncresed.Raise();
  EXPECT_EQ(game::SLS::Data().ruleThemAllData.currentPlatformTier.Value(), ResourceTier::First);
}

TEST_F(Platforms, ShowingThePlatformTellsTheRestaurantAndASecondSetupIsRefused) {
  BuildAndSetUp();
  int peeks = 0;
  platform->PeekThis.Subscribe([&] { ++peeks; });
  platform->GetCamera();
  EXPECT_EQ(peeks, 1);
  EXPECT_EQ(CratePlatform::ForTier(game::StageTier::FastFoodRestaurant), platform);
  EXPECT_EQ(CratePlatform::ForTier(game::StageTier::AsianRestaurant), nullptr);
  engine::LogCapture log;
  platform->Setup();
  SetCoins(1000);
  Buy();
  EXPECT_EQ(Coins(), 980) << "one purchase per press even after a second setup";
}

}  // namespace
