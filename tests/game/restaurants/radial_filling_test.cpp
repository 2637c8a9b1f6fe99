/*
 * Checks the ring that shows a client's patience, both filled by timer and set directly by a
 * count. A timed fill sweeps the arc to 360 degrees, raises one event at the end and a second one
 * two seconds later. A finished fill still occupies the ring, so a new one needs StopFill first or
 * the "again" flag.
 */
#include "game/restaurants/radial_filling.h"

#include "game/game_fixture.h"

namespace {

using game::RadialFilling;

// A ring sprite going from green to red, filled by timer as a client's patience.
class RingFill : public GameTest {
 protected:
  void SetUp() override {
    StartHost();
    ringObject = host->CreateObject("Ring");
    ring = ringObject->AddComponent<RadialFilling>();
    ring->background = ringObject->AddComponent<engine::SpriteRenderer>();
    ring->colorBackgroundFill = engine::ColorGradient::FromTo(kGreen, kRed);
  }
  void Fill(float seconds, bool again = false) {
    // The event two seconds after the end is passed first and the one at the end second. Each
    // stores the clock time, and -1 means it has not come.
    ring->FillByTimer(
        seconds, [this] { afterAt = Now(); }, [this] { beforeAt = Now(); }, again);
  }
  double Now() const { return host->GetClock().Time(); }
  glm::vec4 Color() const { return ring->background->color; }

  const glm::vec4 kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
  engine::SceneObject* ringObject = nullptr;
  RadialFilling* ring = nullptr;
  double beforeAt = -1, afterAt = -1;
};

TEST_F(RingFill, TimedFillSweepsTheArcAndRaisesItsEventsAtTheEndAndTwoSecondsLater) {
  Fill(10);
  Seconds(5);
  EXPECT_NEAR(ring->Arc(), 180, 1);
  EXPECT_LT(beforeAt, 0);
  Seconds(5);
  EXPECT_FLOAT_EQ(ring->Arc(), 360);
  EXPECT_NEAR(beforeAt, 10, 2 * kFrame);
  EXPECT_EQ(Color(), kRed) << "the colour ends on the gradient's end";
  EXPECT_LT(afterAt, 0);
  Seconds(2.1);
  EXPECT_NEAR(afterAt - beforeAt, 2, 2 * kFrame);
}

TEST_F(RingFill, StoppedFillHoldsItsArcAndNeverCompletes) {
  Fill(10);
  Seconds(4);
  ring->StopFill();
  const float held = ring->Arc();
  // Four of ten seconds: 4 / 10 * 360 = 144 degrees.
  EXPECT_NEAR(held, 144, 1);
  Seconds(10);
  EXPECT_FLOAT_EQ(ring->Arc(), held);
  EXPECT_LT(beforeAt, 0);
  EXPECT_LT(afterAt, 0);
  EXPECT_FALSE(ring->fillRoutine);
}

TEST_F(RingFill, ASecondFillWaitsForStopUnlessAskedAgain) {
  Fill(10);
  Seconds(4);
  Fill(10);  // ignored: one is running
  // Together with the four seconds above this makes 10.1, just past the end of the first fill. Had
  // the second call restarted it, the end would come at 14.
  Seconds(6.1);
  EXPECT_NEAR(beforeAt, 10, 2 * kFrame) << "the first fill went on undisturbed";

  Fill(4);  // ignored: the completed fill stays set until stopped
  Seconds(5);
  EXPECT_FLOAT_EQ(ring->Arc(), 360);
  ring->StopFill();
  // Cleared so that the check at the end sees the last fill's event and not the first one's.
  beforeAt = -1;
  Fill(4);
  Seconds(1);
  EXPECT_NEAR(ring->Arc(), 90, 1) << "after a stop the ring starts again from empty";
  Fill(8, true);
  Seconds(2);
  // Two of eight seconds give 90 degrees. Going on from the earlier 90 would show 180.
  EXPECT_NEAR(ring->Arc(), 90, 1) << "again: a fresh fill from empty replaces the running one";
  Seconds(6.1);
  // The fill began 2 + 6.1 = 8.1 seconds ago and lasts eight, so its end lies 0.1 seconds back.
  EXPECT_NEAR(beforeAt, Now() - 0.1, 3 * kFrame);
}

TEST_F(RingFill, ACompletedFillStillRaisesItsAfterEventWhenStoppedOrHidden) {
  Fill(1);
  Seconds(1.1);
  ASSERT_GT(beforeAt, 0);
  ring->StopFill();
  // The pending second event must not depend on the ring being active or on its fill: an angry
  // client's bubble is hidden during just this wait.
  ringObject->SetActive(false);
  Seconds(2);
  EXPECT_NEAR(afterAt - beforeAt, 2, 2 * kFrame);
}

TEST_F(RingFill, AHiddenRingIgnoresATimedFill) {
  ringObject->SetActive(false);
  Fill(1);
  EXPECT_FALSE(ring->fillRoutine);
  ringObject->SetActive(true);
  Seconds(2);
  EXPECT_FLOAT_EQ(ring->Arc(), 0);
  EXPECT_LT(beforeAt, 0);
}

TEST_F(RingFill, FillByCountSetsTheShareOfAFullTurn) {
  struct Case {
    float now, max, degrees;
  };
  // The last case shows that the share is not capped: 5 of 3 gives 5 / 3 * 360 = 600 degrees.
  for (const Case& c : {Case{0, 4, 0}, Case{1, 4, 90}, Case{3, 4, 270}, Case{7, 7, 360}, Case{5, 3, 600}}) {
    ring->FillByCount(c.now, c.max);
    EXPECT_FLOAT_EQ(ring->Arc(), c.degrees) << c.now << " of " << c.max;
  }
  ring->FillByCount(2, 0);  // no maximum: nothing sensible to show
  // The arc of the last case above is still there: a maximum of zero leaves the ring as it was and
  // divides nothing.
  EXPECT_FLOAT_EQ(ring->Arc(), 600);
}

}  // namespace
