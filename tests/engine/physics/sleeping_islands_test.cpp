#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// Bodies that touch wake and sleep together, whatever woke one of them, and
// bodies that touch nothing awake are left asleep.
class SleepingIslands : public PhysicsTest {
 protected:
  // `n` crates in a row along x from `x0`, each pressed against the next.
  std::vector<SceneObject*> Row(const std::string& name, float x0, int n) {
    std::vector<SceneObject*> row;
    for (int i = 0; i < n; ++i) row.push_back(Crate(name + std::to_string(i), {x0 + i * 1.0f, 0.5f, 0}));
    return row;
  }
  void SettleAsleep(const std::vector<SceneObject*>& bodies) {
    Seconds(4);
    for (SceneObject* b : bodies) ASSERT_TRUE(Body(b).IsSleeping()) << b->Name();
  }
  static int AwakeCount(const std::vector<SceneObject*>& bodies) {
    return static_cast<int>(
        std::count_if(bodies.begin(), bodies.end(), [](SceneObject* b) { return !Body(b).IsSleeping(); }));
  }
};

TEST_F(SleepingIslands, ARowStruckAtOneEndWakesAsOneAndFallsAsleepAsOne) {
  Floor(0);
  const std::vector<SceneObject*> row = Row("Row", 0, 4);
  const std::vector<SceneObject*> apart = Row("Apart", 10, 2);
  std::vector<SceneObject*> all = row;
  all.insert(all.end(), apart.begin(), apart.end());
  SettleAsleep(all);

  SceneObject* ball = Ball("Ball", {-2.5f, 0.5f, 0}, 0.25f);
  Body(ball).SetUseGravity(false);
  Body(ball).SetVelocity({3, 0, 0});
  int frames = 0;
  while (AwakeCount(row) == 0 && frames < 64) Frames(1), ++frames;
  ASSERT_LT(frames, 64) << "the ball reached the row";
  EXPECT_EQ(AwakeCount(row), 4) << "the far end woke in the same step as the struck one";
  EXPECT_EQ(AwakeCount(apart), 0) << "the row apart touches nothing awake";

  host.Destroy(ball);
  frames = 0;
  while (AwakeCount(row) == 4 && frames < 64 * 6) Frames(1), ++frames;
  EXPECT_EQ(AwakeCount(row), 0) << "the whole row went to sleep in one step";
  EXPECT_EQ(AwakeCount(apart), 0);
}

TEST_F(SleepingIslands, AKinematicBodyMovedIntoASleeperWakesAndPushesIt) {
  Floor(0);
  SceneObject* crate = Crate("Crate", {0, 0.5f, 0});
  SceneObject* pusher = Crate("Pusher", {-3, 0.5f, 0});
  Body(pusher).SetKinematic(true);
  SettleAsleep({crate});
  for (int i = 1; i <= 50; ++i) {
    Body(pusher).MovePosition({-3 + i * 0.06f, 0.5f, 0});
    Frames(1);
  }
  EXPECT_GT(At(crate).x, 0.9f) << "pushed ahead, not passed through";
}

// A sleeper under a dropped one takes its weight: both come to rest stacked,
// the lower one still on the floor.
TEST_F(SleepingIslands, ABodyDroppedOnASleeperComesToRestOnIt) {
  Floor(0);
  SceneObject* lower = Crate("Lower", {0, 0.5f, 0});
  SettleAsleep({lower});
  SceneObject* upper = Crate("Upper", {0, 3, 0});
  Seconds(4);
  EXPECT_NEAR(At(lower).y, 0.5f, 0.02f);
  EXPECT_NEAR(At(upper).y, 1.5f, 0.03f) << "resting on the lower crate, not sunk into it";
  EXPECT_TRUE(Body(lower).IsSleeping() && Body(upper).IsSleeping());
}

}  // namespace
}  // namespace physics_test
