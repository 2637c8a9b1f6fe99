/*
 * Drops ten small bodies on one spot and checks that they spread out into a single layer on the
 * floor and come to rest. The same test body runs for spheres and boxes, dropped together or one
 * after another, with the parameters choosing shape and timing. Friction, rolling friction and
 * damping are what brings the pile to a halt, so the limits below depend on those values.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// Dishes as the game sets them up: small bodies with friction and damping.
struct DishCase {
  const char* name;
  bool round;
  float spawnGap;  // seconds between drops; 0 drops them all at once, inside each other
};

class Dishes : public PhysicsTest, public ::testing::WithParamInterface<DishCase> {
 protected:
  static constexpr float kRadius = 0.25f;  // spheres; boxes are twice that wide

  SceneObject* Dish(int i, bool round) {
    SceneObject* o = host.CreateObject("Dish" + std::to_string(i));
    o->GetTransform().SetPosition({0, 1.0f, 0});
    // The base pointer lets both shapes share the friction call below. The casts are valid because
    // each follows directly on the creation of that very type.
    engine::Collider* shape = nullptr;
    if (round) {
      shape = o->AddComponent<engine::SphereCollider>();
      static_cast<engine::SphereCollider*>(shape)->SetRadius(kRadius);
      shape->SetRollingFriction(0.05f);
    } else {
      shape = o->AddComponent<engine::BoxCollider>();
      static_cast<engine::BoxCollider*>(shape)->SetSize(glm::vec3(2 * kRadius));
    }
    shape->SetFriction(0.6f);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetDrag(0.5f);
    body->SetAngularDrag(1);
    return o;
  }
};

TEST_P(Dishes, TenDroppedOnOneSpotPushEachOtherAsideAndSettle) {
  const DishCase& c = GetParam();
  Floor(0);
  std::vector<SceneObject*> dishes;
  for (int i = 0; i < 10; ++i) {
    dishes.push_back(Dish(i, c.round));
    // With no gap no time passes between the drops, so all ten start at the same point. Even with
    // 0.25 s the previous dish has fallen only about 0.3, less than its width of 0.5, so the next
    // one still appears partly inside it.
    if (c.spawnGap > 0) Seconds(c.spawnGap);
  }
  Seconds(2);
  for (SceneObject* d : dishes) {
    SCOPED_TRACE(d->Name());
    EXPECT_LT(glm::length(Body(d).Velocity()), 0.05f) << "at rest within two seconds";
    // A dish lying on another would have its centre near 0.75 instead of 0.25.
    EXPECT_NEAR(At(d).y, kRadius, 0.02f) << "on the floor, not on top of another";
  }
  // This comes to 0.47. It suits boxes too: each holds a sphere of radius kRadius, so two boxes
  // that do not overlap keep their centres at least 0.5 apart however they are turned.
  const float closest = 2 * kRadius - 0.03f;  // the sum of the radii, less a little solver slack
  for (size_t i = 0; i < dishes.size(); ++i)
    for (size_t j = i + 1; j < dishes.size(); ++j)
      EXPECT_GE(glm::distance(At(dishes[i]), At(dishes[j])), closest) << dishes[i]->Name() << " " << dishes[j]->Name();
}

INSTANTIATE_TEST_SUITE_P(Drops, Dishes,
                         ::testing::Values(DishCase{"spheres_at_once", true, 0}, DishCase{"boxes_at_once", false, 0},
                                           DishCase{"spheres_one_by_one", true, 0.25f},
                                           DishCase{"boxes_one_by_one", false, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
