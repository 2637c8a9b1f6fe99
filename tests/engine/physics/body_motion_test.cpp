/*
 * Drives rigidbodies through simulated time and compares where they end up with simple mechanics:
 * free fall, impulse over mass, resting heights. Objects come from the shared fixture, are changed
 * through the body or the transform, and are then advanced by seconds, by frames or by single
 * physics steps. Exact comparisons are used where physics must not touch a position at all, and
 * tolerances where the solver has a say. Many bounds rest on a fall of about 1.23 units in the
 * first half second.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class BodyMotion : public PhysicsTest {};

TEST_F(BodyMotion, ADroppedBoxComesToRestOnTheFloorAtHalfItsHeight) {
  Floor(0);
  engine::SceneObject* crate = Crate("Crate", {0, 3, 0}, {1, 0.6f, 1});
  Seconds(2);
  // The crate is 0.6 high and its position is its centre, so lying flat on a floor at y = 0 puts
  // it at 0.3.
  EXPECT_NEAR(At(crate).y, 0.3f, 0.02f);
  EXPECT_NEAR(At(crate).x, 0, 1e-3f);
  EXPECT_LT(glm::length(Body(crate).Velocity()), 0.05f);
  EXPECT_NEAR(glm::dot(crate->GetTransform().Up(), glm::vec3(0, 1, 0)), 1, 1e-3f) << "landed flat, stays flat";
  // Coming to rest and falling asleep are separate: the first check needs only a low speed, and
  // the extra time lets the body go to sleep without sinking or creeping.
  Seconds(3);
  EXPECT_TRUE(Body(crate).IsSleeping());
  EXPECT_NEAR(At(crate).y, 0.3f, 0.02f);
}

TEST_F(BodyMotion, SwitchingKinematicOffAndOnKeepsThePlaceAndStartsAndStopsTheFall) {
  engine::SceneObject* dish = Ball("Dish", {0, 5, 0});
  engine::Rigidbody& body = Body(dish);
  body.SetKinematic(true);
  Seconds(1);
  EXPECT_EQ(At(dish), glm::vec3(0, 5, 0)) << "kinematic bodies do not fall";

  // Carried somewhere by hand (as a tween does), then dropped there.
  dish->GetTransform().SetPosition({2, 4, 1});
  // One frame runs while the body is still kinematic, so the move by hand is handled before the
  // body becomes dynamic.
  Frames(1);
  body.SetKinematic(false);
  EXPECT_EQ(glm::length(body.Velocity()), 0) << "a dropped body starts at rest";
  Frames(1);
  EXPECT_NEAR(At(dish).x, 2, 1e-4f);
  EXPECT_NEAR(At(dish).z, 1, 1e-4f);
  EXPECT_GT(At(dish).y, 3.99f);
  Seconds(0.5);
  // Half a second of free fall from y = 4 covers about 1.23, giving roughly 2.77, and the speed is
  // then about 4.9 downwards.
  EXPECT_LT(At(dish).y, 3.0f) << "falling";
  EXPECT_LT(body.Velocity().y, -3.0f);

  // Picked up again: stops where it is.
  body.SetKinematic(true);
  Frames(1);
  // The place is read one frame after the switch and then compared exactly, so even a tiny drift
  // while held fails the test.
  const glm::vec3 held = At(dish);
  Seconds(1);
  EXPECT_EQ(At(dish), held);
  EXPECT_EQ(glm::length(body.Velocity()), 0);
}

TEST_F(BodyMotion, WithoutGravityABodyFloatsAndKeepsItsVelocity) {
  engine::SceneObject* ball = Ball("Ball", {0, 5, 0});
  engine::Rigidbody& body = Body(ball);
  body.SetUseGravity(false);
  Seconds(1);
  EXPECT_NEAR(At(ball).y, 5, 1e-4f);

  body.SetVelocity({1, 0, 0});
  Seconds(1);
  EXPECT_NEAR(At(ball).x, 1, 0.03f);
  EXPECT_NEAR(At(ball).y, 5, 1e-4f);

  body.SetUseGravity(true);
  Seconds(0.5);
  EXPECT_LT(At(ball).y, 4.0f) << "gravity back on at run time";
}

TEST_F(BodyMotion, WorldGravityReachesEveryBodyIncludingSleepingOnes) {
  engine::SceneObject* ball = Ball("Ball", {0, 5, 0});
  Body(ball).Sleep();
  // Gravity now points along z, so half a second moves the ball about 1.23 that way while its
  // height must stay the same.
  World().SetGravity({0, 0, 9.81f});
  Body(ball).WakeUp();
  Seconds(0.5);
  EXPECT_GT(At(ball).z, 1.0f);
  EXPECT_NEAR(At(ball).y, 5, 1e-3f);
}

TEST_F(BodyMotion, ABodySentToSleepWhenMadeStaysPutUntilSomethingHitsIt) {
  engine::SceneObject* sleeper = Ball("Sleeper", {0, 5, 0});
  sleeper->GetComponent<engine::SphereCollider>()->SetRadius(0.4f);  // a shape change before the first step
  Body(sleeper).Sleep();
  Seconds(1);
  EXPECT_EQ(At(sleeper), glm::vec3(0, 5, 0));
  EXPECT_TRUE(Body(sleeper).IsSleeping());
  // The stone touches when the centres are 0.5 + 0.4 = 0.9 apart, after falling about 1.1 units in
  // a little under half a second. The rest of the second is left for the sleeper to fall.
  Ball("Stone", {0.1f, 7, 0});
  Seconds(1);
  EXPECT_FALSE(Body(sleeper).IsSleeping());
  EXPECT_LT(At(sleeper).y, 4.5f) << "woken by the stone, it falls";
}

TEST_F(BodyMotion, ImpulsesChangeVelocityByImpulseOverMass) {
  engine::SceneObject* ball = Ball("Ball", {0, 5, 0});
  engine::Rigidbody& body = Body(ball);
  body.SetUseGravity(false);
  body.SetMass(4);
  // No step runs between the impulse and the check, so the velocity must change inside the call: 8
  // / 4 = 2.
  body.AddImpulse({8, 0, 0});
  EXPECT_NEAR(body.Velocity().x, 2, 1e-5f) << "the new mass counts at once";

  body.AddForce({0, 40, 0});  // over one fixed step of 0.02 s
  // Single steps are run by hand here because the expected value depends on the exact count: 40 /
  // 4 * 0.02 = 0.2 after one step, and still 0.2 after the second.
  World().Simulate(0.02f);
  EXPECT_NEAR(body.Velocity().y, 40 / 4.0f * 0.02f, 1e-4f);
  World().Simulate(0.02f);
  EXPECT_NEAR(body.Velocity().y, 40 / 4.0f * 0.02f, 1e-4f) << "a force lasts one step";
}

TEST_F(BodyMotion, PushingAKinematicBodyIsRefusedWithALogLine) {
  engine::SceneObject* ball = Ball("Ball", {0, 5, 0});
  Body(ball).SetKinematic(true);
  // Capturing starts after the switch to kinematic, so the lines checked below come from the
  // refused calls.
  LogCapture log;
  Body(ball).AddImpulse({1, 0, 0});
  Body(ball).SetVelocity({1, 0, 0});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AddImpulse ignored: the rigidbody is kinematic"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetVelocity ignored"));
  Seconds(0.5);
  EXPECT_EQ(At(ball), glm::vec3(0, 5, 0));
}

TEST_F(BodyMotion, AKinematicMovePushesADynamicBodyOutOfTheWay) {
  Floor(0);
  engine::SceneObject* crate = Crate("Crate", {0, 0.5f, 0});
  engine::SceneObject* pusher = Crate("Pusher", {-3, 0.5f, 0});
  Body(pusher).SetKinematic(true);
  for (int i = 1; i <= 50; ++i) {
    // Fifty steps of 0.06 carry the pusher from x = -3 to 0, a speed of 3 units per second. Both
    // crates are 1 wide, so they meet when the pusher reaches -1, and at the end the crate should
    // be about 1 ahead. The bound of 0.9 leaves some slack.
    Body(pusher).MovePosition({-3 + i * 0.06f, 0.5f, 0});
    World().Simulate(0.02f);
  }
  EXPECT_NEAR(At(pusher).x, 0, 1e-4f) << "the object follows its kinematic body";
  EXPECT_GT(At(crate).x, 0.9f) << "pushed ahead, not passed through";
}

TEST_F(BodyMotion, MovingADynamicObjectByHandTeleportsItsBody) {
  Floor(0);
  engine::SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
  Seconds(1);
  // The new place is 2.5 units above the resting height, a fall of about 0.7 s, so 1.5 s also
  // leaves time to settle.
  ball->GetTransform().SetPosition({5, 3, 0});
  Seconds(1.5);
  EXPECT_NEAR(At(ball).x, 5, 0.01f);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "fell from the new place";
}

TEST_F(BodyMotion, ARigidbodyTakesOverTheCollidersAlreadyThereAndGivesThemBack) {
  Floor(0);
  engine::SceneObject* box = StaticBox("Box", {0, 3, 0}, glm::vec3(1));
  Seconds(0.5);
  EXPECT_EQ(At(box), glm::vec3(0, 3, 0)) << "static without a body";
  // Taken while the box is still static, so the later comparison shows that adding a Rigidbody
  // does not leave a second body behind for the same collider.
  const size_t bodies = World().BodyCount();

  auto* body = box->AddComponent<engine::Rigidbody>();
  Seconds(0.5);
  EXPECT_LT(At(box).y, 2.5f) << "falls once it has a body";
  EXPECT_EQ(World().BodyCount(), bodies) << "the collider became part of the body";

  body->SetEnabled(false);
  Frames(1);
  const glm::vec3 stopped = At(box);
  Seconds(0.5);
  EXPECT_EQ(At(box), stopped) << "static again";
  engine::RaycastHit hit;
  // The ray goes straight down through the box. It must still find the same collider, now with no
  // rigidbody attached to the hit.
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20, engine::kAllLayers, &hit));
  EXPECT_EQ(hit.collider, box->GetComponent<engine::Collider>());
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
}

// A tall box tilted past its balance point topples unless its rotation is frozen.
TEST_F(BodyMotion, FreezingRotationKeepsATiltedPostFromToppling) {
  Floor(0);
  const auto post = [this](const std::string& name, float x, bool frozen) {
    engine::SceneObject* o = Crate(name, {x, 1.05f, 0}, {0.2f, 2, 0.2f});
    // With a half width of 0.1 and a half height of 1, the balance point lies at about 5.7
    // degrees, so 12 degrees is well past it. The centre at 1.05 keeps the lowest corner about
    // 0.05 above the floor, so the post does not start inside it.
    o->GetTransform().SetEulerAngles({0, 0, 12});
    Body(o).SetFreezeRotationX(frozen);
    Body(o).SetFreezeRotationY(frozen);
    Body(o).SetFreezeRotationZ(frozen);
    return o;
  };
  engine::SceneObject* free = post("Free", -3, false);
  engine::SceneObject* frozen = post("Frozen", 3, true);
  Seconds(2);
  // The up vector starts at about 0.98 in y. Below 0.5 means a tilt of more than 60 degrees.
  EXPECT_LT(free->GetTransform().Up().y, 0.5f) << "fell over";
  EXPECT_NEAR(frozen->GetTransform().EulerAngles().z, 12, 0.01f);
}

TEST_F(BodyMotion, BadBodyValuesAreReportedOnceAndReplaced) {
  LogCapture log;
  engine::SceneObject* ball = Ball("Heavy", {0, 5, 0});
  Body(ball).SetMass(0);
  Body(ball).SetDrag(-1);
  Seconds(0.5);
  // The total is checked as well as the texts, so a warning repeated in later steps would fail
  // here.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one line each, not one per step";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass must be above zero"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Heavy"));
  EXPECT_LT(At(ball).y, 4.0f) << "falls as a body of mass 1";
}

}  // namespace
}  // namespace physics_test
