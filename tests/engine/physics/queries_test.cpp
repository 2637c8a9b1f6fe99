/*
 * Asks the physics world what rays, swept spheres and overlap spheres touch, and compares the
 * answers with positions worked out by hand. Most tests share the row of boxes and the trigger
 * that SetUp lays along +x, and tell colliders apart by name. Layer masks and the trigger option
 * narrow the same queries, so one layout serves for both hits and misses. Later tests add objects
 * of their own above the row, and the last one checks which bad arguments are logged.
 */
#include <algorithm>

#include "engine/platform/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::kAllLayers;
using engine::LayerBit;
using engine::QueryTriggers;
using engine::RaycastHit;

class Queries : public PhysicsTest {
 protected:
  // Three boxes in a row along +x, on layers 1, 2 and 3; a trigger in front.
  void SetUp() override {
    // Unit boxes centred at x = 4, 7 and 10, so their near faces are at 3.5, 6.5 and 9.5. The zone
    // spans 0.5 to 1.5 and is met first by a ray from the origin unless triggers are ignored.
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* o = StaticBox("Box" + std::to_string(i + 1), {4.0f + 3 * i, 0, 0}, glm::vec3(1));
      o->SetLayer(i + 1);
    }
    StaticBox("Zone", {1, 0, 0}, glm::vec3(1), true);
  }
  // Keeps the order of the hits, which the nearest-first test depends on.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->Name());
    return out;
  }
  // Sorted, so that overlap tests compare which colliders were found and not the order they came
  // in. The vector is taken by value but holds the caller's pointers.
  static std::vector<std::string> Names(std::vector<Collider*> colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->Name());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(Queries, ARayReportsTheNearestSurfaceWithPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must come back in world units: 3.5, not 1.75.
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {2, 0, 0}, 100, kAllLayers, &hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "Box1");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "the direction need not be of unit length";
  EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  // The face is at 3.5, so a reach of 3.4 falls just short. The null hit shows that a caller may
  // ask for yes or no alone.
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {1, 0, 0}, 3.4f, kAllLayers, nullptr, QueryTriggers::Ignore));
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 1, 0}, 100));
}

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
  EXPECT_EQ(Names(World().RaycastAll({0, 0, 0}, {1, 0, 0}, 100)),
            (std::vector<std::string>{"Zone", "Box1", "Box2", "Box3"}));
  EXPECT_EQ(Names(World().RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Box3", "Box2", "Box1"}));
}

struct MaskCase {
  const char* name;
  int mask;
  const char* nearest;  // "" when nothing is hit
  size_t all;           // along the ray
  size_t overlapping;   // within reach of the overlap sphere (Box1 and Box2 only)
};

class QueryMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMasks, LayerMasksFilterRaysSphereCastsAndOverlaps) {
  const MaskCase& c = GetParam();
  const QueryTriggers solid = QueryTriggers::Ignore;
  // The sphere's centre travels at y = 1.2, above the box tops at 0.5; its lowest point is 1.2 -
  // 0.8 = 0.4, so it clips each box by 0.1.
  RaycastHit ray, sphere;
  const bool rayHit = World().Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, &ray, solid);
  // Aimed beside the row: only the sphere's radius reaches the boxes.
  const bool sphereHit = World().SphereCast({0, 1.2f, 0}, 0.8f, {1, 0, 0}, 100, c.mask, &sphere, solid);
  // An empty name starts with the terminating zero, so this compares "something was hit" with "a
  // name was expected".
  EXPECT_EQ(rayHit, *c.nearest != 0);
  EXPECT_EQ(sphereHit, *c.nearest != 0);
  if (rayHit) {
    EXPECT_EQ(ray.collider->Name(), c.nearest);
  }
  if (sphereHit) {
    EXPECT_EQ(sphere.collider->Name(), c.nearest);
  }
  EXPECT_EQ(World().RaycastAll({0, 0, 0}, {1, 0, 0}, 100, c.mask, solid).size(), c.all);
  EXPECT_EQ(World().SphereCastAll({0, 1.2f, 0}, 0.8f, {1, 0, 0}, 100, c.mask, solid).size(), c.all);
  // Centred midway between Box1's far face at 4.5 and Box2's near face at 6.5, each 1 away and so
  // within the radius of 1.2. Box3 starts at 9.5, well out of reach.
  EXPECT_EQ(World().OverlapSphere({5.5f, 0, 0}, 1.2f, c.mask, solid).size(), c.overlapping);
}

INSTANTIATE_TEST_SUITE_P(Masks, QueryMasks,
                         ::testing::Values(MaskCase{"all", kAllLayers, "Box1", 3, 2},
                                           MaskCase{"layer2", LayerBit(2), "Box2", 1, 1},
                                           MaskCase{"layers2and3", LayerBit(2) | LayerBit(3), "Box2", 2, 1},
                                           MaskCase{"default layer only", LayerBit(0), "", 0, 0}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "default layer only" becomes
                           // "default_layer_only".
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(Queries, TriggersAreReportedUnlessIgnored) {
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Zone");
  ASSERT_TRUE(World().SphereCast({-3, 0, 0}, 0.2f, {1, 0, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Zone");
  // The sphere covers x = 1.3 to 3.7, reaching 0.2 into both the zone, which ends at 1.5, and
  // Box1, which starts at 3.5.
  EXPECT_EQ(Names(World().OverlapSphere({2.5f, 0, 0}, 1.2f)), (std::vector<std::string>{"Box1", "Zone"}));
  EXPECT_EQ(Names(World().OverlapSphere({2.5f, 0, 0}, 1.2f, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Box1"}));
}

TEST_F(Queries, ASphereCastReportsTheFirstContactOfTheSphere) {
  RaycastHit hit;
  // The centre goes from x = -3 to 3, where the radius of 0.5 meets the face: a distance of 6,
  // while the contact point itself lies at 3.5.
  ASSERT_TRUE(World().SphereCast({-3, 0, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, &hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "Box1");
  EXPECT_NEAR(hit.distance, 6.0f, 0.01f) << "centre stops a radius short of the face at x = 3.5";
  EXPECT_NEAR(hit.point.x, 3.5f, 0.01f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
}

TEST_F(Queries, ASphereCastIgnoresWhatItStartsInside) {
  RaycastHit hit;
  // The start is the centre of Box1, which spans 3.5 to 4.5, so the whole sphere of radius 0.3
  // begins within it.
  ASSERT_TRUE(World().SphereCast({4, 0, 0}, 0.3f, {1, 0, 0}, 100, kAllLayers, &hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "Box2");
}

TEST_F(Queries, CollidersAddedThisFrameAreSeenWhereTheyWerePut) {
  // No frame runs in this test: the queries themselves must see both the new colliders and the
  // positions set after creation.
  engine::SceneObject* late = StaticBox("Late", {0, 0, 0}, glm::vec3(1));
  late->GetTransform().SetPosition({0, 5, 0});  // placed after it was enabled
  engine::SceneObject* ball = Ball("Ball", {0, 0, 0});
  ball->GetTransform().SetPosition({0, 8, 0});
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 20, 0}, {0, -1, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Ball");
  EXPECT_NEAR(hit.point.y, 8.5f, 1e-3f);
  EXPECT_EQ(Names(World().OverlapSphere({0, 5, 0}, 0.1f)), (std::vector<std::string>{"Late"}));
}

TEST_F(Queries, ABodyOfSeveralCollidersReportsThePartHit) {
  engine::SceneObject* cart = host.CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 10, 0});
  auto* body = cart->AddComponent<engine::Rigidbody>();
  // Without gravity the cart stays at y = 10, so the heights below hold however many frames run.
  body->SetUseGravity(false);
  cart->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 1});
  engine::SceneObject* wheel = host.CreateObject("Wheel");
  wheel->GetTransform().SetParent(&cart->GetTransform(), false);
  wheel->GetTransform().SetLocalPosition({1, -0.5f, 0});
  wheel->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  Frames(2);
  RaycastHit hit;
  // Cast upwards from within the zone, which must not be reported although triggers count here.
  // The wheel's centre is at 10 - 0.5 = 9.5, so its underside is met at 9.5 - 0.3 = 9.2.
  ASSERT_TRUE(World().Raycast({1, 0, 0}, {0, 1, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Wheel");
  EXPECT_NEAR(hit.point.y, 9.2f, 1e-3f);
  EXPECT_EQ(hit.GetRigidbody(), body);
  // The wheel covers only x = 0.7 to 1.3, so this ray passes it and meets the cart's own box.
  ASSERT_TRUE(World().Raycast({-0.5f, 0, 0}, {0, 1, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Cart");
  EXPECT_EQ(Names(World().OverlapSphere({1, 9.2f, 0}, 0.2f)), (std::vector<std::string>{"Wheel"}));

  wheel->GetTransform().SetLocalPosition({-1, -0.5f, 0});  // a part moved within its body
  Frames(2);
  ASSERT_TRUE(World().Raycast({-1, 0, 0}, {0, 1, 0}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider->Name(), "Wheel");
  EXPECT_NEAR(hit.point.y, 9.2f, 1e-3f);
}

TEST_F(Queries, BadArgumentsAreReportedAndHitNothing) {
  engine::LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers, &hit));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Raycast needs a direction"));
  EXPECT_FALSE(World().SphereCast({0, 0, 0}, -1, {1, 0, 0}, 100));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SphereCast needs a radius above zero"));
  EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 0).empty());
  EXPECT_TRUE(World().RaycastAll({NAN, 0, 0}, {1, 0, 0}, 100).empty());
  // One warning for each bad call so far: zero direction, negative radius, zero overlap radius and
  // a NaN origin. The count must not grow for the zero distance that follows.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {1, 0, 0}, 0)) << "no distance, no hit, nothing to report";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
  EXPECT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, INFINITY)) << "an endless ray is fine";
}

}  // namespace
}  // namespace physics_test
