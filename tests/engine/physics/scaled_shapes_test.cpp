#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

enum class Kind { Box, Sphere, CapsuleY, CapsuleX };

struct ShapeCase {
  const char* name;
  Kind kind;
  glm::vec3 scale;
  glm::vec3 center;  // in the object's space
  float top;         // highest point, seen by a ray from above
  float side;        // farthest point along +x, seen by a ray from the right
  bool underParent;  // the scale sits on a parent instead
};

// Box size 1, sphere radius 0.5, capsule radius 0.5 and height 2.
const ShapeCase kShapes[] = {
    {"box stretched up", Kind::Box, {1, 3, 1}, {0, 0, 0}, 1.5f, 0.5f, false},
    {"box with a scaled centre", Kind::Box, {2, 2, 2}, {0, 1, 0}, 3.0f, 1.0f, false},
    {"sphere grows with its largest axis", Kind::Sphere, {1, 3, 1}, {0, 0, 0}, 1.5f, 1.5f, false},
    {"sphere scaled by its parent", Kind::Sphere, {2, 2, 2}, {0, 0, 0}, 1.0f, 1.0f, true},
    {"capsule taller along its axis", Kind::CapsuleY, {1, 2, 1}, {0, 0, 0}, 2.0f, 0.5f, false},
    {"capsule wider across its axis", Kind::CapsuleY, {2, 1, 1}, {0, 0, 0}, 1.0f, 1.0f, false},
    {"capsule lying along x", Kind::CapsuleX, {2, 1, 1}, {0, 0, 0}, 0.5f, 2.0f, false},
};

class ScaledShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  SceneObject* Build(const ShapeCase& c) {
    SceneObject* o = host.CreateObject("Shape");
    if (c.underParent) {
      SceneObject* parent = host.CreateObject("Parent");
      parent->GetTransform().SetLocalScale(c.scale);
      o->GetTransform().SetParent(&parent->GetTransform(), false);
    } else {
      o->GetTransform().SetLocalScale(c.scale);
    }
    engine::Collider* collider = nullptr;
    switch (c.kind) {
      case Kind::Box: collider = o->AddComponent<engine::BoxCollider>(); break;
      case Kind::Sphere: collider = o->AddComponent<engine::SphereCollider>(); break;
      case Kind::CapsuleY:
      case Kind::CapsuleX: {
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->SetDirection(c.kind == Kind::CapsuleX ? engine::CapsuleDirection::X : engine::CapsuleDirection::Y);
        collider = capsule;
        break;
      }
    }
    collider->SetCenter(c.center);
    return o;
  }
  float DistanceFrom(const glm::vec3& origin, const glm::vec3& direction) {
    engine::RaycastHit hit;
    EXPECT_TRUE(World().Raycast(origin, direction, 100, engine::kAllLayers, &hit));
    return hit.distance;
  }
};

TEST_P(ScaledShapes, TheObjectsScaleSizesTheShape) {
  const ShapeCase& c = GetParam();
  Build(c);
  const float probeY = c.center.y * c.scale.y;  // level of the shape's centre
  // Bullet casts rays at round shapes with GJK, good to a few millimetres.
  EXPECT_NEAR(10 - DistanceFrom({0, 10, 0}, {0, -1, 0}), c.top, 5e-3f);
  EXPECT_NEAR(10 - DistanceFrom({10, probeY, 0}, {-1, 0, 0}), c.side, 5e-3f);
}

TEST_P(ScaledShapes, ADynamicShapeRestsOnTheFloorAtItsScaledSize) {
  const ShapeCase& c = GetParam();
  Floor(0);
  SceneObject* o = Build(c);
  SceneObject* root = c.underParent ? &o->GetTransform().Parent()->Object() : o;
  root->GetTransform().SetPosition({0, 5, 0});
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Upright as built, so the lowest point is known (a standing capsule would topple).
  body->SetFreezeRotationX(true);
  body->SetFreezeRotationY(true);
  body->SetFreezeRotationZ(true);
  Seconds(3);
  const float bottom = c.top - 2 * (c.top - c.center.y * c.scale.y);  // the shape is symmetric about its centre
  EXPECT_NEAR(At(root).y, -bottom, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapes, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(PhysicsTest, ScalingAColliderAtRunTimeResizesItBeforeTheNextStep) {
  SceneObject* o = StaticBox("Box", {0, 0, 0}, glm::vec3(1));
  Frames(2);
  o->GetTransform().SetLocalScale({1, 4, 1});
  o->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.25f, 0});
  Frames(2);
  engine::RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 100, engine::kAllLayers, &hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
