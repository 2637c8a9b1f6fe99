/*
 * Checks which contacts are reported to listeners, how often, and with what data. Recorder
 * components on the objects write down the callbacks while the simulation runs, and the tests
 * compare those lists with the landings they staged. The layer test looks at motion instead: a
 * ball that falls through the floor shows that the pair was ignored.
 */
#include "engine/platform/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

class CollisionEvents : public PhysicsTest {};

TEST_F(CollisionEvents, LandingIsReportedOnceToBothSidesWithTheImpact) {
  SceneObject* floor = Floor(0);
  Recorder* floorEars = floor->AddComponent<Recorder>();
  SceneObject* ball = Ball("Ball", {0, 2.5f, 0});
  Recorder* ballEars = ball->AddComponent<Recorder>();
  Seconds(3);  // lands after about 0.64 s, then rests
  ASSERT_EQ(ballEars->events, (Events{"hit:Floor"}));
  ASSERT_EQ(floorEars->events, (Events{"hit:Ball"}));
  const engine::Collision& onBall = ballEars->collisions.front();
  EXPECT_EQ(onBall.rigidbody, nullptr) << "the floor is static";
  EXPECT_NEAR(onBall.normal.y, 1, 1e-3f) << "from the floor towards the ball";
  EXPECT_NEAR(onBall.point.y, 0, 0.05f) << "halfway into the dent of a 6 m/s landing";
  // The ball drops 2 units before it touches, which gives a speed of sqrt(2 * 9.81 * 2), about
  // 6.3. Seen from the ball the floor comes up, hence the plus sign; the floor's own record below
  // has the opposite one.
  EXPECT_NEAR(onBall.relativeVelocity.y, 6.3f, 0.3f) << "the floor rushing up at the falling ball";
  const engine::Collision& onFloor = floorEars->collisions.front();
  EXPECT_EQ(onFloor.rigidbody, &Body(ball));
  EXPECT_NEAR(onFloor.normal.y, -1, 1e-3f);
  EXPECT_NEAR(onFloor.relativeVelocity.y, -6.3f, 0.3f);
  // Both sides heard the landing, yet the touching pair counts as one contact.
  EXPECT_EQ(World().ContactCount(), 1u);
}

TEST_F(CollisionEvents, EachNewContactIsReportedAgain) {
  Floor(0);
  SceneObject* ball = Ball("Ball", {0, 1, 0});
  Recorder* ears = ball->AddComponent<Recorder>();
  Seconds(1);
  for (int drop = 0; drop < 2; ++drop) {
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    Seconds(1.5);
  }
  // One hit comes from the first fall and one from each of the two drops. Resting in between adds
  // none.
  EXPECT_EQ(ears->events, (Events{"hit:Floor", "hit:Floor", "hit:Floor"}));
}

TEST_F(CollisionEvents, KinematicAndStaticBodiesDoNotReportEachOther) {
  SceneObject* wall = StaticBox("Wall", {0, 0, 0}, glm::vec3(1));
  Recorder* wallEars = wall->AddComponent<Recorder>();
  SceneObject* mover = Crate("Mover", {-3, 0, 0});
  Body(mover).SetKinematic(true);
  for (int i = 0; i < 60; ++i) {
    // Sixty moves of 0.1 take the crate from x = -3 to 3, right through the wall, so the two do
    // overlap on the way.
    mover->GetTransform().Translate({0.1f, 0, 0});
    Frames(1);
  }
  EXPECT_TRUE(wallEars->events.empty());
  EXPECT_EQ(World().ContactCount(), 0u);
}

TEST_F(CollisionEvents, TheCollisionMatrixKeepsLayersApart) {
  Floor(0, 0);
  SceneObject* ghost = Ball("Ghost", {-2, 2, 0});
  // The layer is set after the collider and body exist, so the matrix must go by the current layer
  // and not the one at creation.
  ghost->SetLayer(8);
  SceneObject* solid = Ball("Solid", {2, 2, 0});
  solid->SetLayer(9);
  World().SetLayerCollision(8, 0, false);
  EXPECT_FALSE(World().LayersCollide(0, 8)) << "both ways";
  EXPECT_TRUE(World().LayersCollide(9, 0));
  Seconds(1.5);
  EXPECT_LT(At(ghost).y, -2) << "fell through the floor";
  EXPECT_NEAR(At(solid).y, 0.5f, 0.02f);

  // Turned off while resting: it drops at once.
  World().SetLayerCollision(9, 0, false);
  // A ball resting this long may be asleep, and it is woken so that the changed matrix takes
  // effect on it.
  Body(solid).WakeUp();
  Seconds(0.5);
  EXPECT_LT(At(solid).y, 0);

  engine::LogCapture log;
  World().SetLayerCollision(-1, 40, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "layers 0 to 31"));
}

}  // namespace
}  // namespace physics_test
