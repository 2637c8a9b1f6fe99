/*
 * Builds physics objects by two routes, from level text and by copying a live object, and checks
 * that the world simulates them with the values they were given. The first test runs the text
 * through ParseSceneText into a SceneFile, then through SceneBuilder into a scene of the fixture's
 * host. It reads some properties straight back before any time passes, so a value lost in loading
 * shows apart from one the simulation ignores. The second test lets a ball and its copy run side
 * by side.
 */
#include "engine/core/scene.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A floor, a trigger and a dish template, as a level file would have them.
const char* kLevel = R"({"name": "Level", "objects": [
  {"name": "Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "values": {"size": [20, 1, 20], "friction": 0.8}}]},
  {"name": "Cell", "position": [0, 0.25, 0], "layer": 6,
   "components": [{"type": "BoxCollider", "values": {"isTrigger": true, "size": [1, 0.5, 1]}}]},
  {"name": "Dish", "position": [0, 3, 0], "scale": [2, 2, 2],
   "components": [{"type": "SphereCollider", "values": {"radius": 0.25, "rollingFriction": 0.05}},
                  {"type": "Rigidbody", "values": {"mass": 0.5, "drag": 0.5, "angularDrag": 1,
                                                   "freezeRotationY": true}}]},
  {"name": "Pole", "position": [5, 1, 0],
   "components": [{"type": "CapsuleCollider", "values": {"radius": 0.2, "height": 3, "direction": "z"}}]}
]})";

class PhysicsSceneFile : public PhysicsTest {};

TEST_F(PhysicsSceneFile, CollidersAndBodiesComeFromSceneFilesWithTheirValues) {
  engine::SceneFile file;
  std::string error;
  ASSERT_TRUE(engine::ParseSceneText(kLevel, file, &error)) << error;
  engine::Scene* scene = host.Scenes().CreateScene("Level");
  ASSERT_TRUE(engine::SceneBuilder(host, *scene).Build(file.objects, nullptr, &error)) << error;

  engine::SceneObject* dish = host.FindObject("Dish");
  ASSERT_NE(dish, nullptr);
  engine::Rigidbody& body = Body(dish);
  EXPECT_EQ(body.Mass(), 0.5f);
  EXPECT_TRUE(body.FreezeRotationY());
  EXPECT_EQ(host.FindObject("Pole")->GetComponent<engine::CapsuleCollider>()->Direction(), engine::CapsuleDirection::Z);
  EXPECT_TRUE(host.FindObject("Cell")->GetComponent<engine::Collider>()->IsTrigger());

  // The floor is 1 high and centred at y = -0.5, so its top is y = 0 and the dish settles with its
  // centre at 0.25 * 2 = 0.5.
  Seconds(2);
  EXPECT_NEAR(At(dish).y, 0.5f, 0.02f) << "a sphere of radius 0.25 at scale 2";
  EXPECT_EQ(World().TriggerOverlapCount(), 1u) << "resting inside the cell";
  engine::RaycastHit hit;
  // Height 3 puts the pole's near end at z = 1.5; standing upright it would be met at its radius,
  // z = 0.2.
  ASSERT_TRUE(World().Raycast({5, 1, 10}, {0, 0, -1}, 20, engine::kAllLayers, &hit));
  EXPECT_NEAR(hit.point.z, 1.5f, 5e-3f) << "the pole lies along z";
}

TEST_F(PhysicsSceneFile, ACopiedDishIsABodyOfItsOwn) {
  engine::SceneObject* original = Ball("Dish", {0, 3, 0}, 0.25f);
  Body(original).SetDrag(2);
  engine::SceneObject* copy = engine::Instantiate(*original, glm::vec3(3, 3, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Body(copy).Drag(), 2);
  // Made kinematic only after the copy was taken: the copy must go on falling while the original
  // hangs at exactly y = 3.
  Body(original).SetKinematic(true);
  Seconds(0.5);
  EXPECT_EQ(At(original).y, 3);
  EXPECT_LT(At(copy).y, 2.5f);
  EXPECT_NEAR(At(copy).x, 3, 1e-4f);
}

}  // namespace
}  // namespace physics_test
