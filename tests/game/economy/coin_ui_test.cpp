/*
 * Checks a coin balance component by comparing three things after each change: the saved number,
 * the text of its label and how often the earnings event was raised. Tests in the fixture call
 * Start first, which opens a save, empty unless a document is passed, and wires the component up.
 * They then add or spend coins and read the results back at once. The last test uses a host of its
 * own and covers the plus sign put before an amount.
 */
#include "game/economy/coin_ui.h"

#include "engine/platform/log.h"
#include "game/economy/set_text_coin.h"
#include "game/game_fixture.h"

namespace {

using game::CoinUi;

class Wallet : public GameTest {
 protected:
  // Label and event handler are attached before the single frame runs, so the component meets them
  // on its first frame and the text can be compared straight afterwards.
  void Start(const std::string& document = "") {
    StartHost(document);
    AddSaveStore(0);
    auto* o = host->CreateObject("Coins");
    counter = o->AddComponent<engine::ui::Text>();
    wallet = o->AddComponent<CoinUi>();
    wallet->coinsText = counter;
    wallet->OnCoinsEarned.Subscribe([this] { ++earned; });
    Frames(1);
  }
  // Reads the balance held in memory. The name hides GameTest::Stored(), which returns the written
  // save text, so a test that wants that text has to qualify the call.
  int Stored() const { return game::SLS::Data().Game.Coins.Value(); }

  engine::ui::Text* counter = nullptr;
  CoinUi* wallet = nullptr;
  int earned = 0;
};

TEST_F(Wallet, AFreshSaveShows150) {
  Start();
  EXPECT_EQ(wallet->GetCoins(), 150);
  EXPECT_EQ(counter->text, "150");
}

TEST_F(Wallet, TheBalanceIsTheSavedOneAndEveryChangeIsWritten) {
  Start(R"({"Game":{"Coins":{"Value":2500}}})");
  EXPECT_EQ(counter->text, "2.50K");
  wallet->AddCoin(500);
  EXPECT_EQ(Stored(), 3000);
  EXPECT_EQ(counter->text, "3K");
  EXPECT_NE(GameTest::Stored().find(R"("Coins":{"Value":3000})"), std::string::npos) << GameTest::Stored();
}

TEST_F(Wallet, EarningsRaiseTheEventEvenForNothing) {
  Start();
  wallet->AddCoin(0);
  wallet->AddCoin(10);
  EXPECT_EQ(earned, 2);
  EXPECT_EQ(wallet->GetCoins(), 160);
  bool paid = false;
  wallet->RemoveCoin(10, paid);
  EXPECT_TRUE(wallet->TrySpendCoins(10));
  EXPECT_EQ(earned, 2) << "spending is no earning";
}

TEST_F(Wallet, SpendingTheWholeBalanceWorksOneCoinMoreIsRefused) {
  Start();
  int bought = 0;
  // Starts as true so that the refusal has to write false; an untouched flag would fail the check.
  bool paid = true;
  wallet->RemoveCoin(151, paid, [&] { ++bought; });
  EXPECT_FALSE(paid);
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(wallet->GetCoins(), 150);
  EXPECT_EQ(Writes(), 0) << "a refused purchase changes nothing";

  wallet->RemoveCoin(150, paid, [&] {
    ++bought;
    EXPECT_EQ(wallet->GetCoins(), 0) << "paid before the purchase runs";
  });
  EXPECT_TRUE(paid);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(counter->text, "0");

  wallet->RemoveCoin(0, paid);
  EXPECT_TRUE(paid) << "a free purchase is always covered";
  EXPECT_FALSE(wallet->TrySpendCoins(1));
  EXPECT_EQ(wallet->GetCoins(), 0);
}

TEST_F(Wallet, TrySpendCoinsPaysOnlyWhatIsCovered) {
  Start();
  EXPECT_TRUE(wallet->TrySpendCoins(100));
  EXPECT_FALSE(wallet->TrySpendCoins(51));
  EXPECT_EQ(wallet->GetCoins(), 50);
}

TEST_F(Wallet, NegativeAmountsAreRefusedAndLogged) {
  Start();
  engine::LogCapture log;
  bool paid = true;
  bool ran = false;
  wallet->RemoveCoin(-100, paid, [&] { ran = true; });
  EXPECT_FALSE(paid);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(wallet->TrySpendCoins(-1));
  wallet->AddCoin(-500);
  EXPECT_EQ(wallet->GetCoins(), 150);
  EXPECT_EQ(earned, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

// 2147483600 leaves room for only 47 more coins in an int. Adding 1000 therefore stops at
// 2147483647, logs one warning and still counts as an earning.
TEST_F(Wallet, AFullBalanceStaysAtTheTopInsteadOfWrapping) {
  Start(R"({"Game":{"Coins":{"Value":2147483600}}})");
  engine::LogCapture log;
  wallet->AddCoin(1000);
  EXPECT_EQ(wallet->GetCoins(), 2147483647);
  EXPECT_EQ(counter->text, "2.15B");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(earned, 1);
}

TEST_F(Wallet, TheCounterFollowsChangesMadeBesideTheWallet) {
  Start();
  // Writes to the save directly and runs no frame before the check, so the label has to be
  // refreshed by the change notification itself.
  game::SLS::Data().Game.Coins.SetValue(1'234'567);
  EXPECT_EQ(counter->text, "1.23M");
}

TEST_F(Wallet, AMissingCounterCostsOnlyTheDisplay) {
  StartHost();
  AddSaveStore(0);
  auto* lonely = host->CreateObject("Coins")->AddComponent<CoinUi>();
  Frames(1);
  lonely->AddCoin(50);
  EXPECT_EQ(lonely->GetCoins(), 200);
}

TEST(FlyingCoinLabel, ShowsTheAmountWithAPlus) {
  engine::Host host;
  auto* o = host.CreateObject("coin");
  auto* label = o->AddComponent<game::SetTextCoin>();
  label->textCoin = o->AddComponent<engine::ui::Text>();
  label->SetText("1.50K");
  EXPECT_EQ(label->textCoin->text, "+1.50K");
  label->textCoin = {};
  engine::LogCapture log;
  label->SetText("1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "textCoin"));
}

}  // namespace
