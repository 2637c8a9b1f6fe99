/*
 * Follows pooled coins from the request for a flight until they reach a counter on the screen and
 * the completion callback runs. A flight waits for a delay, takes its coins from the pool, lets
 * each pop up and pause, then moves it to the counter, where it is switched off and returned.
 * Tests step the host by exact frame counts, so the timing set up in the fixture and the frame
 * constants have to agree. Recurring checks are that each flight completes exactly once and that
 * the pool is full again. A second fixture adds a coin in the world whose hop leads into such a
 * flight.
 */
#include "game/economy/coins_animator.h"

#include <map>
#include <set>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/core/pool_manager.h"
#include "game/economy/coin.h"
#include "game/economy/flying_coin.h"
#include "game/economy/particles_controller.h"
#include "game/economy/set_text_coin.h"
#include "game/game_fixture.h"

namespace {

using game::CoinsAnimator;

// A counter at (540, 1800) on a 1080 x 1920 screen, a pooled coin template
// with a label, and a flight whose pop-up has no scatter unless a test asks,
// so that every coin starts its flight where it appeared.
class CoinFlights : public GameTest {
 protected:
  // The frame constants assume 64 frames a second: 0.25 s gives 16 frames and the moveDelay of
  // 0.125 s gives 8. Changing a time in SetUp means changing its constant too.
  static constexpr int kDelayFrames = 16;  // delayTime 0.25 s
  static constexpr int kPopUpFrames = 16;  // popUpTime 0.25 s
  static constexpr int kMoveDelayFrames = 8;

  void SetUp() override {
    StartHost();
    AddSaveStore(0);
    host->GetInput().SetScreenSize({1080, 1920});
    pools = host->CreateObject("Pools")->AddComponent<game::PoolManager>();
    counter = host->CreateObject("Counter");
    counter->GetTransform().SetPosition(kCounter);
    templ = host->CreateObject("FlyingCoin");
    templ->AddComponent<game::FlyingCoin>();
    templ->AddComponent<game::SetTextCoin>()->textCoin = templ->AddComponent<engine::ui::Text>();
    animator = host->CreateObject("CoinsAnimator")->AddComponent<CoinsAnimator>();
    animator->target = counter;
    animator->coinTemplate = templ->GetComponent<game::FlyingCoin>();
    animator->radius = 0;
    animator->delayTime = 0.25f;
    animator->popUpTime = 0.25f;
    animator->moveDelay = 0.125f;
    animator->popupEase = engine::Ease::Linear;
    animator->moveEase = engine::Ease::Linear;
    // Four copies are made up front, so a WaitingCount of 4 at the end of a test shows that every
    // coin came back.
    pools->CreatePool(*templ, 4);
  }
  // Coins in flight; the pool keeps the ones back under the counter, switched off.
  std::vector<engine::SceneObject*> Flying() const {
    std::vector<engine::SceneObject*> coins;
    for (engine::Transform* c : counter->GetTransform().Children())
      if (c->Object().ActiveSelf()) coins.push_back(&c->Object());
    return coins;
  }
  // Counts completions instead of paying anything, which lets a test tell a missing callback from
  // a repeated one.
  void Fly(glm::vec3 from, int amount = 10) {
    animator->Animate(
        from, [this] { ++completed; }, amount);
  }
  std::string Label(engine::SceneObject* coin) const { return coin->GetComponent<game::SetTextCoin>()->textCoin->text; }

  const glm::vec3 kCounter{540, 1800, 0};
  game::PoolManager* pools = nullptr;
  engine::SceneObject* counter = nullptr;
  engine::SceneObject* templ = nullptr;
  CoinsAnimator* animator = nullptr;
  int completed = 0;
};

TEST_F(CoinFlights, CoinsLeaveOneFrameApartAndTheFlightCompletesOnceAfterTheLast) {
  animator->count = 3;
  const glm::vec3 spawn(540, 1300, 0);
  Fly(spawn);
  Frames(kDelayFrames);
  const std::vector<engine::SceneObject*> coins = Flying();
  ASSERT_EQ(coins.size(), 3u) << "all coins are taken when the delay ends";
  std::map<engine::SceneObject*, int> left, arrived;
  int completedAt = 0;
  // Frames are numbered from the call to Fly. The loop ends with the first completion, and the
  // limit of 200 keeps a flight that never completes from hanging the test.
  for (int frame = kDelayFrames + 1; frame < 200 && !completedAt; ++frame) {
    Frames(1);
    for (engine::SceneObject* c : coins) {
      // An exact comparison works because a radius of 0 keeps the coin on the spawn point during
      // its pop-up. The first frame it is seen there is the frame its own flight began.
      if (!left.count(c) && c->GetTransform().Position() == spawn) left[c] = frame;
      if (!arrived.count(c) && !c->ActiveSelf()) arrived[c] = frame;
    }
    if (completed) completedAt = frame;
  }
  EXPECT_EQ(left[coins[0]], kDelayFrames + 1);
  EXPECT_EQ(left[coins[1]], kDelayFrames + 2);
  EXPECT_EQ(left[coins[2]], kDelayFrames + 3);
  ASSERT_EQ(arrived.size(), 3u);
  EXPECT_GE(completedAt, arrived[coins[2]]);
  // Waits well past the end so that a second, late completion would show up in the count.
  Seconds(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(pools->WaitingCount(*templ), 4u);
  EXPECT_EQ(animator->FlightsUnderWay(), 0u);
}

TEST_F(CoinFlights, EachCoinShowsTheAmountInShortForm) {
  animator->count = 2;
  Fly({100, 100, 0}, 1500);
  Frames(kDelayFrames);
  for (engine::SceneObject* coin : Flying()) EXPECT_EQ(Label(coin), "+1.50K");
}

TEST_F(CoinFlights, ScatterAndSpeedScaleWithTheScreenWidth) {
  struct Case {
    float width;
    float distance;
  };
  // The same flight time of 0.5 s: twice the way on a screen twice as wide.
  for (Case c : {Case{1080, 500}, Case{2160, 1000}}) {
    host->GetInput().SetScreenSize({c.width, 1920});
    completed = 0;
    Fly(kCounter - glm::vec3(0, c.distance, 0));
    Frames(kDelayFrames + 1);
    engine::SceneObject* coin = Flying().at(0);
    int frames = 0;
    while (coin->ActiveSelf() && frames < 200) Frames(1), ++frames;
    // Counting starts when the coin appears: 16 frames of pop-up, 8 of pause and 32 of movement
    // make 56. Width 1080 covers 500 units in those 32 frames and width 2160 covers 1000, so the
    // speed has to double with the width.
    EXPECT_EQ(frames, kPopUpFrames + kMoveDelayFrames + 32) << c.width;
    Seconds(1);
    EXPECT_EQ(completed, 1);
  }

  animator->radius = 100;
  animator->count = 4;
  for (float width : {1080.0f, 2160.0f}) {
    host->GetInput().SetScreenSize({width, 1920});
    const glm::vec3 spawn(540, 900, 0);
    Fly(spawn);
    // The first coin appears on frame 17 and the fourth on frame 20, so by frame 36 the last
    // pop-up has ended. The first coin does not move off before frame 41, which means that all
    // four are at their scattered places here.
    Frames(kDelayFrames + 4 + kPopUpFrames);
    float farthest = 0;
    for (engine::SceneObject* coin : Flying()) {
      farthest = std::max(farthest, glm::distance(coin->GetTransform().Position(), spawn));
    }
    const float reach = 100 * width / 1080;
    EXPECT_LE(farthest, reach + 0.01f) << width;
    // The lower bound proves the scaling: at width 2160 the reach is 200, and a coin has to lie
    // more than 100 away, which an unscaled radius of 100 could not produce.
    EXPECT_GT(farthest, reach / 2) << width;
    // Lets this flight finish, so that Flying() holds only the coins of the next width in the
    // following round.
    Seconds(3);
  }
}

TEST_F(CoinFlights, TheDelayRunsInRealTimeTheFlightInGameTime) {
  // With the time scale at 0 only real time advances. The coin must still appear after the delay,
  // and then stay in flight until the scale is 1 again.
  host->GetClock().SetTimeScale(0);
  Fly({540, 1300, 0});
  Frames(kDelayFrames);
  ASSERT_EQ(Flying().size(), 1u) << "the delay has passed with the game stopped";
  Seconds(5);
  EXPECT_EQ(Flying().size(), 1u) << "the coin waits for the game";
  EXPECT_EQ(completed, 0);
  host->GetClock().SetTimeScale(1);
  Seconds(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(CoinFlights, AFlightWithoutCompletionLeavesTheWalletAlone) {
  animator->count = 2;
  animator->Animate({540, 1300, 0}, nullptr, 500);
  Seconds(3);
  // The amount of 500 is only shown on the coins. Paying is the callback's job, so without one the
  // balance keeps its starting 150.
  EXPECT_EQ(game::SLS::Data().Game.Coins.Value(), 150);
  EXPECT_EQ(pools->WaitingCount(*templ), 4u);
  EXPECT_EQ(animator->FlightsUnderWay(), 0u);
}

TEST_F(CoinFlights, SwitchingTheAnimatorOffCompletesTheFlightsUnderWay) {
  animator->count = 2;
  Fly({540, 1300, 0});
  Fly({540, 1300, 0});
  // Two flights of two coins use up the whole pool, and ten frames after the delay they are still
  // in their pop-up.
  Frames(kDelayFrames + 10);
  animator->Object().SetActive(false);
  // No frame runs after the switch-off, so both callbacks and the return of the coins have to
  // happen inside SetActive.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(pools->WaitingCount(*templ), 4u);
  Seconds(3);
  EXPECT_EQ(completed, 2) << "never twice";

  engine::LogCapture log;
  Fly({540, 1300, 0});
  EXPECT_EQ(completed, 3) << "a flight asked of a switched-off animator completes at once";
}

TEST_F(CoinFlights, ACoinThePoolTakesBackMidFlightIsLeftToItsNewFlight) {
  Fly({540, 1300, 0});
  Frames(kDelayFrames + 4);
  auto* taken = Flying().at(0)->GetComponent<game::FlyingCoin>();
  taken->Destroy();  // what a level change does to every pooled copy
  animator->count = 4;
  // Four coins need the whole pool, so the coin just taken back is certain to be used again. The
  // first flight still knows that coin and must not move it or send it back. From 1000 the way to
  // the counter is 800 units, long enough for all four to be in the air at the later check.
  Fly({540, 1000, 0});
  Frames(kDelayFrames + 1);
  ASSERT_EQ(Flying().size(), 4u);
  Seconds(0.5);
  EXPECT_EQ(completed, 1) << "the first flight completes without its coin";
  EXPECT_EQ(Flying().size(), 4u) << "and leaves the coins of the second alone";
  Seconds(3);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(pools->WaitingCount(*templ), 4u);
}

// The callback carries the payment, so a flight that cannot show coins still has to run it,
// besides logging the name of the empty field.
TEST_F(CoinFlights, MissingDesignerValuesCostTheCoinsNotTheEarning) {
  engine::LogCapture log;
  animator->target = {};
  Fly({0, 0, 0});
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "target"));

  animator->target = counter;
  animator->coinTemplate = {};
  Fly({0, 0, 0});
  Seconds(1);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "coinTemplate"));
}

TEST_F(CoinFlights, ATemplateWithoutAPoolGetsOne) {
  engine::SceneObject* other = host->CreateObject("OtherCoin");
  animator->coinTemplate = other->AddComponent<game::FlyingCoin>();
  animator->count = 2;
  Fly({540, 1300, 0});
  Frames(kDelayFrames);
  EXPECT_EQ(Flying().size(), 2u);
  Seconds(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(pools->WaitingCount(*other), 2u);
}

// Adds a tagged main camera, an effects catalogue and a coin in the world. The coin gets no
// reference to the animator or the effects, so its hop has to find both by itself.
class WorldCoin : public CoinFlights {
 protected:
  void SetUp() override {
    CoinFlights::SetUp();
    auto* cameraObject = host->CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 5, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    auto* effects = host->CreateObject("Effects")->AddComponent<game::ParticlesController>();
    effects->goldCoins = host->CreateObject("GoldCoinsBurst");
    coin = host->CreateObject("Coin")->AddComponent<game::Coin>();
    coin->GetTransform().SetPosition({0, 0, 0});
  }
  int Bursts() const {
    int n = 0;
    for (const auto& o : host->Objects())
      if (o->Name() == "GoldCoinsBurst") ++n;
    // Copies keep the name of their template, so the template is counted too and has to be
    // subtracted.
    return n - 1;  // the template itself
  }
  engine::Camera* camera = nullptr;
  game::Coin* coin = nullptr;
};

TEST_F(WorldCoin, HopsThenFliesFromWhereItLandedAndPaysOnArrival) {
  engine::Handle<game::Coin> handle(coin);
  coin->JumpToPos(
      {2, 0, 0}, [this] { ++completed; }, 1500);
  EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(1.2f));
  // The hop lasts longer than half a second and at most a whole one: no flight exists at the first
  // check, and the coin is gone at the second.
  Seconds(0.5);
  EXPECT_EQ(animator->FlightsUnderWay(), 0u);
  Seconds(0.5);
  EXPECT_FALSE(handle) << "the coin is gone once its hop ends";
  EXPECT_EQ(Bursts(), 1);
  EXPECT_EQ(animator->FlightsUnderWay(), 1u);
  // The hop is aimed at (2, 0, 0), but the flight starts from the screen point of (2, 1, 0), one
  // unit above the landing place.
  const glm::vec3 landed = camera->WorldToScreenPoint({2, 1, 0});
  Frames(kDelayFrames + 1);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_NEAR(glm::distance(Flying()[0]->GetTransform().Position(), landed), 0, 0.01f);
  EXPECT_EQ(Label(Flying()[0]), "+1.50K");
  EXPECT_EQ(completed, 0);
  Seconds(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(WorldCoin, ACoinRemovedMidHopStillPays) {
  coin->JumpToPos(
      {2, 0, 0}, [this] { ++completed; }, 10);
  Seconds(0.5);
  host->Destroy(&coin->Object());
  // One frame after the removal the flight is already under way, so the callback is handed on
  // instead of being lost with the coin.
  Frames(1);
  EXPECT_EQ(animator->FlightsUnderWay(), 1u);
  Seconds(3);
  EXPECT_EQ(completed, 1);
}

}  // namespace
