/*
 * Puts crates to sleep on a floor, then changes, strikes or removes them and checks that the world
 * does not go on using what it knew while they slept. SleepingCrates sets the scene and proves
 * that everything is at rest. TopSeen and TopSeenAt then measure the outcome as the height a
 * downward ray meets. The largest test gives every change a crate of its own and lets them all
 * play out together, so the crates must stay clear of one another.
 */
#include <functional>
#include <iterator>
#include <vector>

#include "engine/data/json_reader.h"
#include "engine/scene/component_types.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Bodies asleep with nothing changed are passed over before a step; every way
// of changing one must still reach the world while it sleeps.
class RestingBodies : public PhysicsTest {
 public:
  // Crates 1 high, 3 apart along x around x = 0 on one floor, all asleep: tops at y = 1.
  static float XOf(int i, int count) { return 3.0f * static_cast<float>(i - count / 2); }
  std::vector<engine::SceneObject*> SleepingCrates(int count) {
    Floor(0);
    std::vector<engine::SceneObject*> crates;
    for (int i = 0; i < count; ++i) crates.push_back(Crate("Crate", {XOf(i, count), 0.5f, 0}));
    Seconds(4);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    for (engine::SceneObject* crate : crates) EXPECT_TRUE(Body(crate).IsSleeping());
    return crates;
  }

  // Height of the first thing hit straight down through (x, 0).
  float TopSeen(float x, int mask = engine::kAllLayers,
                engine::QueryTriggers triggers = engine::QueryTriggers::Include) {
    engine::RaycastHit hit;
    // A miss gives a height far from every expected one, so it cannot pass for the floor at 0.
    if (!World().Raycast({x, 10, 0}, {0, -1, 0}, 20, mask, &hit, triggers)) return -100;
    return hit.point.y;
  }

  float TopSeenAt(float x, float z) {
    engine::RaycastHit hit;
    if (!World().Raycast({x, 10, z}, {0, -1, 0}, 20, engine::kAllLayers, &hit)) return -100;
    return hit.point.y;
  }

  static engine::BoxCollider& Box(engine::SceneObject* o) { return *o->GetComponent<engine::BoxCollider>(); }
};

TEST_F(RestingBodies, ChangesToASleepingBodyReachTheWorld) {
  struct Case {
    const char* what;
    std::function<void(engine::SceneObject*)> change;
    // Takes the fixture by reference to the base class, which is why its helpers are public: the
    // derived test could not reach protected members that way.
    std::function<float(RestingBodies&, float x)> seen;
    float expected;
  };
  // The position in this table picks the crate. Where a crate should no longer be seen, the
  // expected height is 0, the floor beneath it, which stays solid and on layer 0.
  const Case cases[] = {
      {"taller box",
       [](engine::SceneObject* o) {
         // Growing about its centre at 0.5 sinks the box to y = -0.2; the floor pushes it up by
         // 0.2, which brings the top from 1.2 to 1.4.
         Box(o).SetSize({1, 1.4f, 1});
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 1.4f},
      {"centre moved aside",
       [](engine::SceneObject* o) {
         // The box now reaches from -0.2 to 0.8 about the crate's x. The ray at 0.7 would miss the
         // old shape, which ended at 0.5.
         Box(o).SetCenter({0.3f, 0, 0});
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x + 0.7f); }, 1},
      {"made a trigger", [](engine::SceneObject* o) { Box(o).SetTrigger(true); },
       [](RestingBodies& t, float x) { return t.TopSeen(x, engine::kAllLayers, engine::QueryTriggers::Ignore); }, 0},
      {"moved to another layer", [](engine::SceneObject* o) { o->SetLayer(5); },
       [](RestingBodies& t, float x) { return t.TopSeen(x, 1 << 0); }, 0},
      {"lifted by hand", [](engine::SceneObject* o) { o->GetTransform().SetPosition(At(o) + glm::vec3(0, 3.5f, 0)); },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 1},  // falls back onto the floor
      {"made kinematic and lifted",
       [](engine::SceneObject* o) {
         // Kinematic first, so the crate stays where it is put: centre 0.5 + 3.5 = 4, top 4.5.
         Body(o).SetKinematic(true);
         o->GetTransform().SetPosition(At(o) + glm::vec3(0, 3.5f, 0));
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 4.5f},
      {"scaled up",
       [](engine::SceneObject* o) {
         o->GetTransform().SetLocalScale({1, 2, 1});
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 2},  // pushed out of the floor
      {"its parent moved",
       [](engine::SceneObject* o) {
         // Looked up by name because this lambda captures nothing; the holder must exist under
         // that name before the changes are made.
         engine::SceneObject* parent = o->GetHost().FindObject("Holder");
         parent->GetTransform().SetPosition({0, 0, 1.2f});
       },
       [](RestingBodies& t, float x) { return t.TopSeenAt(x, 1.2f); }, 1},
      {"given a part below it",
       [](engine::SceneObject* o) {
         engine::SceneObject* part = o->GetHost().CreateObject("Part");
         part->GetTransform().SetParent(&o->GetTransform(), false);
         // The part's top is 0.9 + 0.4 = 1.3 above the crate's centre at 0.5, hence 1.8.
         part->GetTransform().SetLocalPosition({0, 0.9f, 0});
         part->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.8f, 0.4f});
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 1.8f},
      {"pushed",
       [](engine::SceneObject* o) {
         // Along z, away from the neighbours in the row. The crate must slide more than its half
         // depth of 0.5 to clear the ray at z = 0.
         Body(o).SetVelocity({0, 0, 3});
       },
       [](RestingBodies& t, float x) { return t.TopSeen(x); }, 0},  // slid off from under the ray
  };
  const int count = static_cast<int>(std::size(cases));
  const std::vector<engine::SceneObject*> crates = SleepingCrates(count);
  engine::SceneObject* holder = host.CreateObject("Holder");
  // Index count - 3 has to be the "its parent moved" case, the third from the end. Adding a case
  // after it or reordering the last ones means changing this index too.
  crates[count - 3]->GetTransform().SetParent(&holder->GetTransform());
  Seconds(1);  // asleep under its parent
  for (int i = 0; i < count; ++i) {
    // Checks each crate just before its own change, so an earlier change that disturbed a
    // neighbour is caught here.
    ASSERT_NEAR(TopSeen(XOf(i, count)), 1, 0.02f);
    cases[i].change(crates[i]);
  }
  // Long enough for the lifted crate to land, the sunken ones to be pushed out and the pushed one
  // to slide clear.
  Seconds(3);
  for (int i = 0; i < count; ++i)
    EXPECT_NEAR(cases[i].seen(*this, XOf(i, count)), cases[i].expected, 0.03f) << cases[i].what;
}

TEST_F(RestingBodies, ValuesReadFromAFileIntoASleepingColliderReachTheWorld) {
  engine::SceneObject* crate = SleepingCrates(1).front();
  engine::BoxCollider& box = Box(crate);
  engine::JsonReader reader(R"({"size": [1, 1.4, 1]})");
  // The size arrives through the read function registered for the component's type, with no call
  // to SetSize in the test.
  ASSERT_TRUE(engine::ComponentTypes::Of(box)->read(box, reader));
  Seconds(3);
  EXPECT_NEAR(TopSeen(0), 1.4f, 0.02f) << "the file's size, pushed out of the floor";
}

TEST_F(RestingBodies, ASleepingBodyHitByAnotherWakesAndMoves) {
  engine::SceneObject* crate = SleepingCrates(1).front();
  engine::SceneObject* ball = Ball("Ball", {-3, 0.5f, 0});
  // The crate's near face is at x = -0.5, less than 2.5 away, so at speed 8 the ball arrives well
  // within the second.
  Body(ball).SetVelocity({8, 0, 0});
  Seconds(1);
  EXPECT_GT(At(crate).x, 0.2f) << "pushed along by the ball";
}

// A resting body taken out of the world, or its collider, leaves nothing
// behind; the others rest on.
TEST_F(RestingBodies, ASleepingBodyOrItsColliderRemovedLeavesTheWorld) {
  const std::vector<engine::SceneObject*> crates = SleepingCrates(3);
  // The crates stand at x = -3, 0 and 3: the first is destroyed, the second loses only its
  // collider, and the third is left alone as the control.
  host.Destroy(crates[0]);
  crates[1]->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Seconds(1);
  EXPECT_NEAR(TopSeen(-3), 0, 0.02f);
  EXPECT_NEAR(TopSeen(0), 0, 0.02f);
  EXPECT_NEAR(TopSeen(3), 1, 0.02f);
  EXPECT_TRUE(Body(crates[2]).IsSleeping());
  // The body kept its place while it had no active collider; had it fallen meanwhile, the top
  // would not be back at 1.
  crates[1]->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Seconds(1);
  EXPECT_NEAR(TopSeen(0), 1, 0.02f) << "back, and still where it lay";
}

}  // namespace
}  // namespace physics_test
