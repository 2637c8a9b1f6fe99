/*
 * Checks how the physics world reports enters and leaves of a trigger. The fixture builds one
 * static trigger box and puts a recorder on it and on each dropped ball. A test lets time pass
 * with Seconds or Frames, then compares the recorded strings, each made of enter or exit and the
 * name of the other side. Comparing the whole list also catches doubled and misordered events. The
 * tests cover passing through, removal of either side, a listener that removes its visitor, shape
 * changes at rest and a collider on a child object.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;
using Events = std::vector<std::string>;

class Triggers : public PhysicsTest {
 protected:
  // A thin trigger slab at y = 2 with a recorder, and a recorded ball above it.
  void SetUp() override {
    // Sizes are full extents: the slab spans x and z from -2 to 2 and y from 1.75 to 2.25.
    zone = StaticBox("Zone", {0, 2, 0}, {4, 0.5f, 4}, true);
    zoneEars = zone->AddComponent<Recorder>();
  }
  SceneObject* DropBall(const glm::vec3& at = {0, 5, 0}) {
    SceneObject* ball = Ball("Ball", at, 0.25f);
    // Points at the latest ball only, so a test that drops several can check just the last one's
    // events.
    ballEars = ball->AddComponent<Recorder>();
    return ball;
  }
  SceneObject* zone = nullptr;
  Recorder* zoneEars = nullptr;
  Recorder* ballEars = nullptr;
};

TEST_F(Triggers, ABallFallingThroughEntersAndLeavesOnceOnBothSides) {
  DropBall();
  Seconds(1.2);
  EXPECT_EQ(zoneEars->events, (Events{"enter:Ball", "exit:Ball"}));
  EXPECT_EQ(ballEars->events, (Events{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(World().TriggerOverlapCount(), 0u);
}

TEST_F(Triggers, AKinematicBodyCarriedThroughByItsTransformEntersAndLeavesOnce) {
  SceneObject* dish = DropBall({-4, 2, 0});
  Body(dish).SetKinematic(true);
  std::vector<size_t> eventsWhileInside;
  // Steps x from -4 to 4 by 0.1; contact begins near -2.25 and ends near 2.25, where the ball's
  // radius meets the edges.
  for (int i = 0; i <= 80; ++i) {
    dish->GetTransform().SetPosition({-4 + i * 0.1f, 2, 0});
    Frames(1);
    // 1.5 keeps 0.75 clear of the 2.25 where contact ends, so an event reported a few frames late
    // does not upset the count.
    if (std::abs(At(dish).x) < 1.5f) eventsWhileInside.push_back(zoneEars->events.size());
  }
  EXPECT_EQ(zoneEars->events, (Events{"enter:Ball", "exit:Ball"}));
  for (size_t n : eventsWhileInside) EXPECT_EQ(n, 1u) << "entered, not yet left, while well inside";
}

TEST_F(Triggers, StaticCollidersInsideATriggerAreNotReported) {
  StaticBox("Stone", {0, 2, 0}, glm::vec3(0.5f));
  Seconds(0.5);
  EXPECT_TRUE(zoneEars->events.empty()) << "as in common engines, a pair needs a body on one side";
}

// Something removed while it is inside: a leave, once, from the side that stays.
struct RemovalCase {
  const char* name;
  bool removeZone;  // the trigger goes rather than the ball
  void (*remove)(engine::Host&, SceneObject&);
  bool comesBack;  // undone afterwards, expecting a fresh enter
  // Null where comesBack is false; the test returns before it would be called.
  void (*undo)(engine::Host&, SceneObject&);
  bool goneSideHears;  // its listeners stay active (only the collider went)
};

void DestroyIt(engine::Host& host, SceneObject& o) { host.Destroy(&o); }
void DestroyNow(engine::Host& host, SceneObject& o) { host.DestroyImmediate(&o); }
void Deactivate(engine::Host&, SceneObject& o) { o.SetActive(false); }
void Activate(engine::Host&, SceneObject& o) { o.SetActive(true); }
void DisableCollider(engine::Host&, SceneObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(false); }
void EnableCollider(engine::Host&, SceneObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(true); }

const RemovalCase kRemovals[] = {
    {"ball destroyed", false, DestroyIt, false, nullptr, false},
    {"ball destroyed at once", false, DestroyNow, false, nullptr, false},
    {"ball deactivated", false, Deactivate, true, Activate, false},
    {"ball collider disabled", false, DisableCollider, true, EnableCollider, true},
    {"zone destroyed", true, DestroyIt, false, nullptr, false},
    {"zone deactivated", true, Deactivate, true, Activate, false},
};

class TriggerRemoval : public Triggers, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemoval, ALeaveIsReportedOnceToTheSideThatStays) {
  const RemovalCase& c = GetParam();
  SceneObject* ball = DropBall({0, 2, 0});
  // Without gravity the ball stays in the middle of the zone, so only the removal can end the
  // overlap.
  Body(ball).SetUseGravity(false);
  Seconds(0.25);
  ASSERT_EQ(zoneEars->events, (Events{"enter:Ball"}));
  ASSERT_EQ(ballEars->events, (Events{"enter:Zone"}));

  SceneObject& gone = c.removeZone ? *zone : *ball;
  Recorder* stays = c.removeZone ? ballEars : zoneEars;
  // Copied before the removal, since the object may no longer exist when the name is compared.
  const std::string goneName = gone.Name();
  // A recorder goes with its destroyed object, so it is held by a handle that can be tested
  // afterwards, not by a raw pointer.
  const engine::Handle<Recorder> goneEars(c.removeZone ? zoneEars : ballEars);
  c.remove(host, gone);
  Seconds(0.5);
  EXPECT_EQ(stays->events, (Events{"enter:" + goneName, "exit:" + goneName}));
  if (goneEars) {
    // 2 is enter and exit, expected only where the ball's collider is disabled and its recorder
    // stays active; elsewhere the count stays at 1.
    EXPECT_EQ(goneEars->events.size(), c.goneSideHears ? 2u : 1u) << "inactive listeners hear nothing more";
  }
  EXPECT_EQ(World().TriggerOverlapCount(), 0u);

  if (!c.comesBack) return;
  c.undo(host, gone);
  Seconds(0.25);
  EXPECT_EQ(stays->events, (Events{"enter:" + goneName, "exit:" + goneName, "enter:" + goneName}));
}

INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemoval, ::testing::ValuesIn(kRemovals), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A listener that takes the other side away the moment it arrives.
class Remover : public engine::Component, public engine::ICollisionListener {
 public:
  bool destroyNow = false;
  void OnTriggerEnter(engine::Collider& other) override {
    if (destroyNow) {
      Object().GetHost().DestroyImmediate(&other.Object());
    } else {
      other.Object().SetActive(false);
    }
  }
};

TEST_F(Triggers, AListenerRemovingTheOtherSideDuringEnterStillGetsItsLeaveOnce) {
  for (bool destroyNow : {false, true}) {
    SceneObject* ball = DropBall({0, 2, 0});
    Body(ball).SetUseGravity(false);
    zone->AddComponent<Remover>()->destroyNow = destroyNow;
    zoneEars->events.clear();
    Seconds(0.25);
    EXPECT_EQ(zoneEars->events, (Events{"enter:Ball", "exit:Ball"})) << (destroyNow ? "destroyed" : "deactivated");
    host.Destroy(zone->GetComponent<Remover>());
    // With destroyNow the listener has already destroyed the ball, so the pointer must not be used
    // again.
    if (!destroyNow) host.Destroy(ball);
    Frames(1);
  }
}

// Nothing moves, one side changes shape: the overlap is measured again.
struct ReshapeCase {
  const char* name;
  void (*reach)(SceneObject& zone, SceneObject& ball, bool far);
};

void GrowBall(SceneObject&, SceneObject& ball, bool far) {
  // With the centre at x = 2.3, radius 0.6 reaches 1.7, inside the edge at 2; radius 0.25 stops at
  // 2.05, just outside.
  ball.GetComponent<engine::SphereCollider>()->SetRadius(far ? 0.6f : 0.25f);
}
void WidenZone(SceneObject& zone, SceneObject&, bool far) {
  // Width 5.2 moves the edge to 2.6, past the ball's near side at 2.05; width 4 brings it back to
  // 2.
  zone.GetComponent<engine::BoxCollider>()->SetSize({far ? 5.2f : 4.0f, 0.5f, 4});
}
void ShiftZoneCentre(SceneObject& zone, SceneObject&, bool far) {
  zone.GetComponent<engine::BoxCollider>()->SetCenter({far ? 0.6f : 0.0f, 0, 0});
}

TEST_F(Triggers, AShapeChangeOfEitherSideAtRestEntersAndLeaves) {
  const ReshapeCase cases[] = {
      {"ball grows", GrowBall}, {"zone widens", WidenZone}, {"zone centre moves", ShiftZoneCentre}};
  for (const ReshapeCase& c : cases) {
    // Just beside the zone's edge at x = 2: bounds may meet, shapes do not.
    SceneObject* ball = DropBall({2.3f, 2, 0});
    Body(ball).SetUseGravity(false);
    Seconds(0.5);
    ASSERT_TRUE(zoneEars->events.empty()) << c.name;
    c.reach(*zone, *ball, true);
    Seconds(0.25);
    EXPECT_EQ(zoneEars->events, (Events{"enter:Ball"})) << c.name;
    Seconds(0.5);
    // Also restores the zone, which the next case shares.
    c.reach(*zone, *ball, false);
    Seconds(0.25);
    EXPECT_EQ(zoneEars->events, (Events{"enter:Ball", "exit:Ball"})) << c.name;
    host.DestroyImmediate(ball);
    zoneEars->events.clear();
  }
}

// Many bodies resting inside, one of them pushed out: only its pair changes.
TEST_F(Triggers, RestingBodiesStayInsideWhileAMovedOneLeaves) {
  std::vector<SceneObject*> balls;
  for (int i = 0; i < 5; ++i) {
    // Centres are 0.75 apart and the balls 0.5 wide, so they do not touch one another.
    balls.push_back(DropBall({-1.5f + i * 0.75f, 2, 0}));
    Body(balls.back()).SetUseGravity(false);
  }
  Seconds(1);
  ASSERT_EQ(zoneEars->events.size(), 5u);
  Body(balls[2]).SetKinematic(true);
  // At z = 3 the ball's near side is at 2.75, beyond the zone's edge at 2.
  balls[2]->GetTransform().SetPosition({0, 2, 3});
  Seconds(0.5);
  EXPECT_EQ(zoneEars->events.size(), 6u);
  EXPECT_EQ(zoneEars->events.back(), "exit:Ball");
  EXPECT_EQ(World().TriggerOverlapCount(), 4u);
}

TEST_F(Triggers, ABodysObjectHearsAboutTheCollidersOfItsChildren) {
  SceneObject* cart = host.CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 5, 0});
  cart->AddComponent<engine::Rigidbody>();
  Recorder* cartEars = cart->AddComponent<Recorder>();
  SceneObject* hull = host.CreateObject("Hull");
  hull->GetTransform().SetParent(&cart->GetTransform(), false);
  hull->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
  Seconds(1.2);
  // The collider sits on the child, yet the body's object hears the zone; the zone is told the
  // child's name, Hull.
  EXPECT_EQ(cartEars->events, (Events{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(zoneEars->events, (Events{"enter:Hull", "exit:Hull"}));
}

}  // namespace
}  // namespace physics_test
