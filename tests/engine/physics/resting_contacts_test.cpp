#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

// Pairs of resting bodies are not read again while both sleep: what they
// touched must survive a neighbour waking them, and a contact with a sleeper
// must still be heard.
class ContactsAtRest : public PhysicsTest {
 protected:
  // Two crates side by side, pressed together, and a third one apart, all
  // asleep on the floor, each with its ears.
  void Lay() {
    Floor(0);
    left_ = Crate("Left", {-0.5f, 0.5f, 0});
    right_ = Crate("Right", {0.5f, 0.5f, 0});
    apart_ = Crate("Apart", {6, 0.5f, 0});
    for (SceneObject* crate : {left_, right_, apart_}) crate->AddComponent<Recorder>();
    Seconds(4);
    for (SceneObject* crate : {left_, right_, apart_}) ASSERT_TRUE(Body(crate).IsSleeping()) << crate->Name();
    ASSERT_EQ(World().ContactCount(), 4u) << "three on the floor, two against each other";
  }
  // A small ball sent slowly at a crate from the side (-x), floating just
  // above the floor.
  SceneObject* SendAt(SceneObject* crate, float speed = 2) {
    SceneObject* ball = Ball("Ball", At(crate) + glm::vec3(-2.5f, 0, 0), 0.25f);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({speed, 0, 0});
    return ball;
  }
  static const Events& Heard(SceneObject* o) { return o->GetComponent<Recorder>()->events; }

  SceneObject* left_ = nullptr;
  SceneObject* right_ = nullptr;
  SceneObject* apart_ = nullptr;
};

TEST_F(ContactsAtRest, TouchingPairsOfSleepersAreKeptWhenAThirdBodyWakesThem) {
  Lay();
  const Events leftBefore = Heard(left_);
  const Events rightBefore = Heard(right_);
  ASSERT_EQ(std::count(leftBefore.begin(), leftBefore.end(), "hit:Right"), 1);
  SendAt(left_);
  Seconds(1);
  EXPECT_FALSE(Body(right_).IsSleeping()) << "woken through its neighbour";
  Events leftNew(Heard(left_).begin() + static_cast<long>(leftBefore.size()), Heard(left_).end());
  Events rightNew(Heard(right_).begin() + static_cast<long>(rightBefore.size()), Heard(right_).end());
  EXPECT_EQ(leftNew, (Events{"hit:Ball"})) << "the floor and the right crate are still touched, not touched anew";
  EXPECT_EQ(rightNew, Events{}) << "nothing new touched the right crate";
  EXPECT_EQ(World().ContactCount(), 5u) << "the four resting pairs and the ball against the crate";
}

TEST_F(ContactsAtRest, ASleeperHitByAnAwakeBodyWakesAndBothHearItOnce) {
  Lay();
  SceneObject* ball = SendAt(apart_, 4);
  ball->AddComponent<Recorder>();
  Seconds(0.5);
  EXPECT_FALSE(Body(apart_).IsSleeping());
  EXPECT_EQ(Heard(apart_), (Events{"hit:Floor", "hit:Ball"}));
  EXPECT_EQ(std::count(Heard(ball).begin(), Heard(ball).end(), "hit:Apart"), 1);
  EXPECT_TRUE(Body(left_).IsSleeping()) << "the pair far away sleeps on";
  // And after it all comes to rest again, a second push is heard again.
  Seconds(5);
  ASSERT_TRUE(Body(apart_).IsSleeping());
  ball->GetTransform().SetPosition(At(apart_) + glm::vec3(-2.5f, 0, 0));
  Body(ball).SetVelocity({3, 0, 0});
  Seconds(1);
  EXPECT_EQ(std::count(Heard(apart_).begin(), Heard(apart_).end(), "hit:Ball"), 2);
}

// Removing a sleeper, or switching off its collider, ends its touching pairs
// though no awake body was near them.
TEST_F(ContactsAtRest, ASleeperTakenAwayLeavesNoTouchingPairBehind) {
  Lay();
  apart_->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Frames(2);  // a physics step
  EXPECT_EQ(World().ContactCount(), 3u);
  host.Destroy(right_);
  Frames(2);
  EXPECT_EQ(World().ContactCount(), 1u) << "the left crate on the floor";
  EXPECT_TRUE(Body(left_).IsSleeping());
}

}  // namespace
}  // namespace physics_test
