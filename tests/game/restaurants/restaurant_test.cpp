/*
 * Checks how restaurants, seats and automation are opened, paid for, shown and saved. Most tests
 * build the world from a save with a chosen number of coins, start it, bring a restaurant into
 * view and press its buttons; they then compare coins, visible parts and the stored text. Prices
 * are met exactly or missed by one coin to pin down the limits. What the menu shows depends on the
 * restaurant in view, so the order of the View calls matters.
 */
#include <string>

#include "engine/platform/log.h"
#include "game/restaurants/restaurant_fixture.h"

namespace {

using game::StageTier;

TEST_F(RestaurantWorld, ANewGameOpensTheFirstRestaurantAndSendsAClientPerDesignerSeat) {
  Build();
  Start();
  const game::RestarauntSave* record = game::SLS::Data().SaveRestarauntData.GetSave(StageTier::FastFoodRestaurant);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsOpen);
  // Null states mean that no seat differs from the designer's setup yet; a seat purchase fills
  // them in.
  EXPECT_EQ(record->States, nullptr);
  EXPECT_EQ(game::SLS::Data().SaveRestarauntData.saveData.size(), 1u) << "closed restaurants get no record";
  EXPECT_NE(Stored().find(R"({"Tier":0,"IsOpen":true,"isAutoBuy":false,"States":null})"), std::string::npos);
  // Bought seats are shown; the seat for sale shows its sign; the unpurchasable one neither.
  EXPECT_FALSE(Sign(0, 0).Object().ActiveSelf());
  EXPECT_TRUE(Seat(0, 0).seatLook->ActiveSelf());
  EXPECT_TRUE(Sign(1, 0).Object().ActiveSelf());
  EXPECT_FALSE(Seat(1, 0).seatLook->ActiveSelf());
  EXPECT_FALSE(Sign(1, 2).Object().ActiveSelf());
  EXPECT_EQ(Sign(1, 1).textPrice->text, "400");
  EXPECT_TRUE(Seat(0, 1).CheckOpenPos());
  EXPECT_FALSE(Seat(1, 0).CheckOpenPos());

  // Stops 0.1 seconds short of the spawn wait and then completes it, so a client that comes too
  // early is noticed as well as one that never comes.
  Seconds(kSpawnWait - 0.1);
  EXPECT_EQ(Clients(), 0);
  Seconds(0.1);
  EXPECT_EQ(Clients(), 2) << "one client per bought free seat of the open restaurant";
  for (engine::SceneObject* client : host->FindObjectsWithTag("Client"))
    if (client != clientTemplate) EXPECT_EQ(client->GetTransform().Position(), glm::vec3(10, 0, 0));
}

TEST_F(RestaurantWorld, ASeatBoughtWithExactlyTheCoinsIsSavedAndSendsOneClient) {
  // Exactly the price of the second restaurant's first seat, so a check that asked for more than
  // the price would fail here.
  Build(WithCoins(200));
  Start();
  Seconds(kSpawnWait);
  const int before = Clients();
  Sign(0, 1).Interact();  // not for sale: hidden, and a press does nothing
  EXPECT_EQ(Coins(), 200);
  // Frees a place in the open restaurant before the purchase. The count at the end must then rise
  // by exactly one.
  Seat(0, 0).SetClient(nullptr);
  // The second restaurant's first seat costs 200: all the coins.
  Sign(1, 0).Interact();
  Sign(1, 0).Interact();  // the same touch: bought once
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Seat(1, 0).CheckBuy());
  EXPECT_TRUE(Seat(1, 0).CheckOpenPos());
  EXPECT_FALSE(Sign(1, 0).Object().ActiveSelf());
  EXPECT_TRUE(Seat(1, 0).seatLook->ActiveSelf());
  // A closed restaurant keeps its bought seat too, in a record that stays closed.
  const game::RestarauntSave* record = game::SLS::Data().SaveRestarauntData.GetSave(StageTier::AsianRestaurant);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->IsOpen);
  ASSERT_NE(record->States, nullptr);
  // Compares pointers, not values: the record and the seat share one states object, so a later
  // change to the seat is in the next save too.
  EXPECT_EQ((*record->States)[0], Seat(1, 0).states);
  // Buying one seat writes the states of all three: the second is still for sale and the third
  // still closed.
  EXPECT_NE(Stored().find(R"({"Tier":1,"IsOpen":false,"isAutoBuy":false,"States":[{"isBuy":true,"isOpenPos":true},)"
                          R"({"isBuy":false,"isOpenPos":true},{"isBuy":false,"isOpenPos":false}]})"),
            std::string::npos)
      << Stored();
  EXPECT_FALSE(restaurants[1]->restarauntIsOpen());
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events.back().second, "Stage AsianRestaurant NamePoint_Chair1");
  Seconds(kSpawnWait);
  EXPECT_EQ(Clients(), before + 1);
}

TEST_F(RestaurantWorld, WithoutTheCoinsASeatShowsTheNoMoneyMessageAndNothingChanges) {
  // One coin short of the 200 the seat costs.
  Build(WithCoins(199));
  Start();
  const int writes = Writes();
  Sign(1, 0).Interact();
  EXPECT_EQ(Coins(), 199);
  EXPECT_FALSE(Seat(1, 0).CheckBuy());
  EXPECT_TRUE(Sign(1, 0).Object().ActiveSelf());
  EXPECT_TRUE(noMoney->IsShowed());
  // A refused purchase must not touch the store either, not even to write the same values again.
  EXPECT_EQ(Writes(), writes);
}

TEST_F(RestaurantWorld, AClosedRestaurantsPanelFollowsThePlayersLevelWhileInView) {
  Build(WithCoins(10000), 2);
  Start();
  EXPECT_FALSE(panelObject->ActiveSelf()) << "the open first restaurant shows no offer";
  View(1);
  EXPECT_TRUE(panelObject->ActiveSelf());
  EXPECT_EQ(panel->textForCoin->text, "500");
  EXPECT_EQ(panel->nameRestaraunt->text, "R1");
  EXPECT_TRUE(levelPart->ActiveSelf());
  EXPECT_EQ(panel->textLvl->text, "NEED LEVEL 3");
  // The 10000 coins would pay for it many times over, so it is the level alone that holds the
  // purchase back.
  buyButton->Click();
  EXPECT_FALSE(restaurants[1]->restarauntIsOpen());
  levels->currentLevel = 3;
  // Setting currentLevel directly tells nobody, so the event is raised by hand.
  levels->OnLevelGained.Raise();  // in view: the button comes alive without a switch
  EXPECT_FALSE(levelPart->ActiveSelf());
  EXPECT_TRUE(buyButton->IsInteractable());
}

TEST_F(RestaurantWorld, BuyingARestaurantOpensItSavesItAndThenAnnouncesIt) {
  Build(WithCoins(600), 3);
  Start();
  std::vector<std::string> heard;
  game::RestarauntData::OnAnyRestarauntOpened().Subscribe([&](StageTier tier) {
    // Looks into the store at the moment of the announcement, so the word "saved" proves that the
    // write came first.
    heard.push_back(std::string(game::StageTierName(tier)) +
                    (Stored().find(R"({"Tier":1,"IsOpen":true)") != std::string::npos ? " saved" : " unsaved"));
  });
  View(1);
  game::CrateButton& crates = *restaurants[1]->restarauntPlatform->buttons[0].Button;
  EXPECT_FALSE(crates.CanBeInteracted()) << "a closed restaurant sells no crates";
  EXPECT_TRUE(restaurants[0]->restarauntPlatform->buttons[0].Button->CanBeInteracted());
  buyButton->Click();
  // 600 coins less the price of 500.
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(restaurants[1]->restarauntIsOpen());
  EXPECT_TRUE(crates.CanBeInteracted());
  EXPECT_EQ(heard, (std::vector<std::string>{"AsianRestaurant saved"}));
  EXPECT_EQ(analytics->events.back().first, "Restaraunt UNLOCKED ");
  buyButton->Click();  // the panel lost its listener: nothing more is paid
  EXPECT_EQ(Coins(), 100);
  // The panel is hidden at the end of its fade, so it is checked a quarter of a second later and
  // not right after the purchase.
  Seconds(0.25);
  EXPECT_FALSE(panelObject->ActiveSelf()) << "the offer fades away";
}

TEST_F(RestaurantWorld, WithoutTheCoinsARestaurantStaysClosed) {
  Build(WithCoins(499), 3);
  Start();
  View(1);
  buyButton->Click();
  EXPECT_EQ(Coins(), 499);
  EXPECT_FALSE(restaurants[1]->restarauntIsOpen());
  EXPECT_TRUE(noMoney->IsShowed());
  EXPECT_TRUE(panelObject->ActiveSelf());
}

TEST_F(RestaurantWorld, TheAutomationOfferNeedsTheNextRestaurantOpenAndNoAutomationYet) {
  Build(WithCoins(1000), 3);
  Start();
  EXPECT_FALSE(autoButton->ActiveSelf()) << "the next restaurant is closed";
  EXPECT_TRUE(autoLevelPart->ActiveSelf());
  EXPECT_EQ(automation->background->sprite, "auto_off");
  // Opens the second restaurant through its save record, without a purchase. Nothing redraws the
  // offer by itself, so the first restaurant is brought into view again.
  game::SLS::Data().SaveRestarauntData.AddSave(StageTier::AsianRestaurant, true);
  View(0);
  EXPECT_TRUE(autoButton->ActiveSelf());
  EXPECT_EQ(automation->textCost->text, "200");
  EXPECT_EQ(automation->textForLevel->text, "NEED LVL 4");
  automation->PressBuy();  // below its level the press does nothing
  EXPECT_EQ(Coins(), 1000);
  // The automation's own level: one below it the press above was ignored, and at it the offer
  // becomes active.
  levels->currentLevel = 4;
  levels->OnLevelGained.Raise();
  EXPECT_FALSE(autoLevelPart->ActiveSelf());
  EXPECT_EQ(automation->background->sprite, "auto_on");
  // Leaving and coming back must not hook the press up twice. With 1000 coins and a price of 200,
  // one payment leaves 800 and two would leave 600.
  View(1);  // the press belongs to the restaurant in view only
  View(0);
  automation->PressBuy();
  automation->PressBuy();
  EXPECT_EQ(Coins(), 800) << "paid once";
  EXPECT_TRUE(restaurants[0]->IsAutoBuy());
  EXPECT_FALSE(autoButton->ActiveSelf());
  EXPECT_EQ(analytics->events.back().first, "Auto buy ");
  EXPECT_EQ(Stored().find(R"("isAutoBuy":true)"), std::string::npos) << "the flag waits for the next save";
  // Automation does not write the store by itself, unlike opening a restaurant, so the flag
  // reaches it with this explicit save.
  game::SLS::Save();
  EXPECT_NE(Stored().find(R"({"Tier":0,"IsOpen":true,"isAutoBuy":true)"), std::string::npos);
  View(0);
  EXPECT_FALSE(autoButton->ActiveSelf()) << "an automated restaurant offers no more";
}

TEST_F(RestaurantWorld, TheLastRestaurantKeepsTheOfferShownButAPressThereChargesNothing) {
  // Both later restaurants are open from the start, and level 4 is enough for automation, so
  // neither condition can be the reason a press is ignored.
  Build(WithCoins(5000, R"(,"SaveRestarauntData":{"saveData":[{"Tier":1,"IsOpen":true},{"Tier":2,"IsOpen":true}]})"),
        4);
  Start();
  View(1);
  ASSERT_TRUE(autoButton->ActiveSelf()) << "the second restaurant's offer";
  EXPECT_EQ(automation->textCost->text, "400");
  View(2);
  EXPECT_TRUE(autoButton->ActiveSelf()) << "with no restaurant after it, the button keeps its state";
  // The visible offer is left over from the second restaurant. The press must charge neither that
  // one, now out of view, nor the last.
  automation->PressBuy();
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(restaurants[2]->IsAutoBuy());
  View(1);
  automation->PressBuy();
  // 5000 less the second restaurant's 400: the press on the last restaurant has not used up this
  // offer.
  EXPECT_EQ(Coins(), 4600);
  EXPECT_TRUE(restaurants[1]->IsAutoBuy());
}

// One row of the badge table: coins held, restaurant in view, whether the second is already open,
// and whether the badge should show.
struct BadgeCase {
  const char* name;
  int coins;
  int inView;
  bool secondOpen;
  bool on;
};

class MoneyBadge : public RestaurantWorld, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(MoneyBadge, FollowsTheFirstClosedRestaurantsPriceWhileOneIsOutOfView) {
  const BadgeCase& c = GetParam();
  Build(WithCoins(c.coins, c.secondOpen ? R"(,"SaveRestarauntData":{"saveData":[{"Tier":1,"IsOpen":true}]})" : ""));
  Start();
  View(c.inView);
  // Gives the badge's scale animation time to settle before it is read.
  Seconds(1.5);
  EXPECT_EQ(BadgeOn(), c.on);
}

// The rows sit at the limits: 499 and 500 around the second restaurant's price, 2999 just below
// the third's 3000. The last row has coins enough, but the only closed restaurant is already in
// view, so the badge has nothing to point to.
INSTANTIATE_TEST_SUITE_P(Restaurants, MoneyBadge,
                         ::testing::Values(BadgeCase{"BelowThePrice", 499, 0, false, false},
                                           BadgeCase{"AtThePrice", 500, 0, false, true},
                                           // The second restaurant is in view, but the third is closed out of view.
                                           BadgeCase{"FirstClosedInView", 500, 1, false, true},
                                           BadgeCase{"NextClosedOneCostsMore", 2999, 0, true, false},
                                           BadgeCase{"OnlyClosedOneInView", 5000, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestaurantWorld, TheBadgeFollowsTheCoinsAsTheyChange) {
  Build(WithCoins(0));
  Start();
  wallet->AddCoin(500);
  Seconds(1);
  EXPECT_TRUE(BadgeOn());
  bool paid = false;
  // Takes the balance from 500 to 499, one below the price, so the badge must go out again.
  wallet->RemoveCoin(1, paid);
  Seconds(0.5);
  EXPECT_FALSE(BadgeOn());
}

TEST_F(RestaurantWorld, ArrivingClientsGetFreeSeatsAndShareSeatZeroWhenNoneIs) {
  Build();
  Start();
  int look = -1;
  game::PositionsForNPC* first = restaurants[0]->PositionGet(0, look);
  ASSERT_NE(first, nullptr);
  // Either bought seat may be handed out first, so the test accepts both and works out the other
  // as 1 - look.
  EXPECT_TRUE(look == 0 || look == 1);
  EXPECT_EQ(first, &Seat(0, look));
  // PositionGet takes the seat at once, before any client has reached it; otherwise the next call
  // could hand out the same one.
  EXPECT_FALSE(first->CheckOpenPos());
  int other = -1;
  restaurants[0]->PositionGet(0, other);
  EXPECT_EQ(other, 1 - look) << "the only free seat left";
  EXPECT_FALSE(restaurants[0]->CheckForOpen());
  int shared = -1;
  // With no seat free the caller still gets a valid seat and index, never null, so several clients
  // may hold seat 0 together.
  EXPECT_EQ(restaurants[0]->PositionGet(0, shared), &Seat(0, 0));
  EXPECT_EQ(shared, 0);
  EXPECT_FALSE(restaurants[0]->haveFree);
  // Clearing the client is what frees a seat again.
  Seat(0, 1).SetClient(nullptr);  // a client leaves
  EXPECT_TRUE(restaurants[0]->CheckForOpen());
  EXPECT_EQ(restaurants[0]->GetPositionToRotate(1), Seat(0, 1).CookPosition.Get());
}

TEST_F(RestaurantWorld, AfterAReloadSeatsAndAutomationComeBackAndShareTheRecordsStates) {
  // The first seat states leave out isOpenPos, as a shorter record may. The second seat is stored
  // as not bought, against the designer's setup.
  Build(WithCoins(0, R"(,"SaveRestarauntData":{"saveData":[{"Tier":0,"IsOpen":true,"isAutoBuy":true,)"
                     R"("States":[{"isBuy":true},{"isBuy":false},{"isBuy":false,"isOpenPos":false}]},)"
                     R"({"Tier":1,"IsOpen":true,"isAutoBuy":false,"States":null}]})"));
  Start();
  EXPECT_TRUE(restaurants[0]->IsAutoBuy());
  EXPECT_TRUE(restaurants[1]->restarauntIsOpen());
  EXPECT_FALSE(restaurants[1]->IsAutoBuy());
  EXPECT_TRUE(Seat(0, 0).CheckBuy());
  EXPECT_FALSE(Seat(0, 1).CheckBuy()) << "the save wins over the designer's seat";
  EXPECT_TRUE(Sign(0, 1).Object().ActiveSelf());
  // Copies the list but not the states it points to, so the purchase below is visible through this
  // copy.
  const auto stored = *game::SLS::Data().SaveRestarauntData.GetSave(StageTier::FastFoodRestaurant)->States;
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Seat(0, s).states, stored[s]) << s;
  // The exact price of the first restaurant's second seat: 100 * 2 * 1 = 200.
  wallet->AddCoin(200);
  Sign(0, 1).Interact();
  EXPECT_TRUE(stored[1]->isBuy) << "the record's own object was bought";
}

TEST_F(RestaurantWorld, BadSaveRecordsAndPricesAreNamedAndTheGameGoesOn) {
  // Tier 7 belongs to none of the three restaurants, and the first one's record holds four seat
  // states for three seats.
  Build(WithCoins(50, R"(,"SaveRestarauntData":{"saveData":[{"Tier":7,"IsOpen":true},)"
                      R"({"Tier":0,"IsOpen":true,"States":[{"isBuy":true},{"isBuy":true},{"isBuy":true},)"
                      R"({"isBuy":true,"isOpenPos":false}]}]})"));
  // Changed before Start, since the prices are checked during the setup that runs there.
  restaurants[1]->price = -5;
  Seat(1, 0).priceToBuyPos = -1;
  restaurants[2]->autoPrice = -3;
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RESTAURANTS: the save has a record for restaurant 7"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RESTAURANTS: the save holds 4 seat states"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RESTAURANTS: the restaurant's price -5 is negative"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RESTAURANTS: the price of seat 0 -1 is negative"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RESTAURANTS: the automation price -3 is negative"));
  // The seats that exist take their states; the rest stays in the record.
  EXPECT_TRUE(Seat(0, 2).CheckBuy());
  // A negative price sells for nothing rather than never.
  Sign(1, 0).Interact();
  EXPECT_TRUE(Seat(1, 0).CheckBuy());
  // A price of -1 counts as zero: nothing is taken, and no coin is added either.
  EXPECT_EQ(Coins(), 50);
  game::SLS::Save();
  // Saving keeps the record that matches no restaurant, with the fields it lacked written out at
  // their defaults.
  EXPECT_NE(Stored().find(R"({"Tier":7,"IsOpen":true,"isAutoBuy":false,"States":null})"), std::string::npos);
  EXPECT_NE(Stored().find(R"({"isBuy":true,"isOpenPos":false}]})"), std::string::npos) << "the fourth state is kept";
}

}  // namespace
