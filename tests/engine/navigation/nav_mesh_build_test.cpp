/*
 * Builds navigation meshes from small hand-made scenes and checks them through point sampling,
 * polygon counts and the world's build counter. A test first places marked ground and obstacles,
 * then has the mesh made either by calling Refresh directly or by letting frames run, and then
 * samples points against known box sizes. The later tests use the build counter to tell a fresh
 * build from a reused mesh, so the number of frames run before a check matters.
 */
#include "engine/platform/log.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

class NavMeshBuild : public NavTest {};

TEST_F(NavMeshBuild, AFloorWithABoxGivesGroundAroundTheBoxAndNoneInOrOnIt) {
  Floor({0, 0, 0}, {20, 20});
  Obstacle({0, 0, 0}, {4, 2, 4});
  World().Refresh();
  ASSERT_TRUE(World().HasMesh(host.FindObject("Floor")->GetScene()));
  EXPECT_GT(World().PolygonCount(host.FindObject("Floor")->GetScene()), 0);

  glm::vec3 hit;
  // The box reaches 2 units from the origin on x and z, so this point is 4 units clear of its
  // sides on both axes.
  ASSERT_TRUE(World().SamplePosition({6, 0, 6}, 0.2f, hit)) << "open floor is ground";
  EXPECT_NEAR(hit.y, 0, 0.15f);
  EXPECT_FALSE(World().SamplePosition({0, 2, 0}, 0.5f, hit)) << "the box's top is no island to stand on";
  // A search radius of 1.5 is shorter than the box's half width of 2, so ground beside the box
  // cannot satisfy the query by accident.
  EXPECT_FALSE(World().SamplePosition({0, 0, 0}, 1.5f, hit)) << "the ground under the box is cut out";
  // The ground nearest the box's middle keeps an agent's radius from its sides.
  ASSERT_TRUE(World().SamplePosition({0, 0, 1.9f}, 1.5f, hit));
  // The query point lies 0.1 inside the side at z = 2. With a reach of 1.5 it can get to about z =
  // 3.4, well past the expected edge at 2 + 0.35 = 2.35.
  EXPECT_GE(std::abs(hit.z), 2 + 0.35f);
}

TEST_F(NavMeshBuild, OnlyMarkedGroundCountsAndThingsHighAboveItDoNotCutIt) {
  engine::SceneObject* plain = host.CreateObject("Unmarked");
  // Half of the 0.2 thickness puts the slab's top at y = 0, level with the sample point, so a miss
  // there comes from the missing mark and not from the height.
  plain->GetTransform().SetPosition({30, -0.1f, 0});
  plain->AddComponent<engine::BoxCollider>()->SetSize({10, 0.2f, 10});
  Floor({0, 0, 0}, {10, 10});
  // A sign over the floor, higher than an agent, and a trigger box in the way.
  Marked("Sign", {0, 4, 0}, {3, 1, 3}, engine::NavArea::Obstacle);
  engine::SceneObject* trigger = Obstacle({3, 0, 3}, {2, 2, 2}, "Trigger");
  trigger->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  World().Refresh();

  glm::vec3 hit;
  EXPECT_FALSE(World().SamplePosition({30, 0, 0}, 0.5f, hit)) << "an unmarked slab is not ground";
  EXPECT_TRUE(World().SamplePosition({0, 0, 0}, 0.2f, hit)) << "the ground under a high sign stays";
  EXPECT_TRUE(World().SamplePosition({3, 0, 3}, 0.2f, hit)) << "a trigger is never in the way";
}

TEST_F(NavMeshBuild, MarkingAParentWithItsChildrenTakesEveryChildsShape) {
  Floor({0, 0, 0}, {20, 20});
  // A table: no shape of its own, a top and a leg as children (meshes or colliders).
  engine::SceneObject* table = host.CreateObject("Table");
  table->GetTransform().SetPosition({4, 0, 0});
  auto* source = table->AddComponent<engine::NavMeshSource>();
  source->area = engine::NavArea::Obstacle;
  source->includeChildren = true;
  engine::SceneObject* top = host.CreateObject("TableTop");
  top->GetTransform().SetParent(&table->GetTransform(), false);
  top->GetTransform().SetLocalPosition({0, 1, 0});
  top->AddComponent<engine::BoxCollider>()->SetSize({2, 0.1f, 2});
  // A part hidden for now (a seat not yet bought) is planned for all the same.
  engine::SceneObject* hidden = host.CreateObject("Chair");
  hidden->GetTransform().SetParent(&table->GetTransform(), false);
  hidden->GetTransform().SetLocalPosition({0, 0.5f, 3});
  hidden->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
  hidden->SetActive(false);
  World().Refresh();

  glm::vec3 hit;
  // The top reaches 1 unit from the table's middle, and the agent's radius of 0.35 widens the cut
  // to about 1.35, beyond the search radius of 1.0.
  EXPECT_FALSE(World().SamplePosition({4, 0, 0}, 1.0f, hit)) << "no room to stand under a table top";
  // The chair's world position is {4, 0.5, 3}. Its half width of 0.5 plus the radius of 0.35 gives
  // 0.85, just more than the 0.8 searched.
  EXPECT_FALSE(World().SamplePosition({4, 0, 3}, 0.8f, hit)) << "nor where the hidden chair goes";
  EXPECT_TRUE(World().SamplePosition({-4, 0, 0}, 0.2f, hit));

  // The count is compared with itself rather than with a fixed number, so the check holds however
  // many builds came before.
  const int builds = World().BuildCount();
  hidden->SetActive(true);
  World().Refresh();
  EXPECT_EQ(World().BuildCount(), builds) << "showing it changes nothing";
}

TEST_F(NavMeshBuild, TheMeshIsRebuiltOnlyWhenItsInputChanges) {
  Floor({0, 0, 0}, {20, 20});
  engine::SceneObject* box = Obstacle({0, 0, 0}, {2, 2, 2});
  Frames(1);
  ASSERT_EQ(World().BuildCount(), 1);

  Frames(5);
  // Off and on again within one frame leaves the same input as before, which must not cost a
  // build.
  box->SetActive(false);
  box->SetActive(true);
  Frames(1);
  EXPECT_EQ(World().BuildCount(), 1) << "the same boxes again: the mesh is kept";

  box->GetTransform().SetPosition({3, 1, 0});
  World().MarkChanged(box->GetScene());
  Frames(1);
  EXPECT_EQ(World().BuildCount(), 2) << "moved: built anew";
  glm::vec3 hit;
  EXPECT_TRUE(World().SamplePosition({0, 0, 0}, 0.2f, hit));

  // Obstacle takes the point under the box, so a box 2 high made at y = 0 has its centre at y = 1.
  // This position therefore restores the first input exactly. The latest build was for the moved
  // box, so an unchanged count means an earlier mesh was kept as well.
  box->GetTransform().SetPosition({0, 1, 0});
  World().MarkChanged(box->GetScene());
  Frames(1);
  EXPECT_EQ(World().BuildCount(), 2) << "back where it was: the kept mesh serves";
  EXPECT_FALSE(World().SamplePosition({0, 0, 0}, 0.5f, hit));

  Obstacle({6, 0, 6}, {1, 1, 1}, "Another");
  Frames(1);
  EXPECT_EQ(World().BuildCount(), 3);
}

TEST_F(NavMeshBuild, LoadingTheSameGroundAgainReusesItsMesh) {
  const auto build = [this] {
    Floor({0, 0, 0}, {20, 20});
    Obstacle({0, 0, 0}, {2, 2, 2});
  };
  build();
  Frames(1);
  // The scene pointer is fetched while the floor still exists, because the check after the unload
  // has no object left to ask.
  const engine::Scene* scene = host.FindObject("Floor")->GetScene();
  for (engine::SceneObject* o : {host.FindObject("Floor"), host.FindObject("Obstacle")}) host.Destroy(o);
  Frames(2);  // freed at the end of the first, the mesh follows in the next
  EXPECT_FALSE(World().HasMesh(scene)) << "unloaded ground leaves no mesh behind";
  build();
  Frames(1);
  // The counter still stands at the one build from the first load, although the mesh was dropped
  // from the scene in between.
  EXPECT_EQ(World().BuildCount(), 1);
  glm::vec3 hit;
  EXPECT_TRUE(World().SamplePosition({5, 0, 5}, 0.2f, hit));
}

TEST_F(NavMeshBuild, NothingWalkableMeansNoMeshAndAgentsWait) {
  // The capture starts before the scene is set up, so an error logged at any point of the test is
  // counted.
  engine::LogCapture log;
  Obstacle({0, 0, 0}, {2, 2, 2});
  engine::NavMeshAgent* agent = Agent("Lost", {0, 0, 0});
  Frames(3);
  EXPECT_FALSE(World().HasMesh(agent->Object().GetScene()));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(World().WaitingAgentCount(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace nav_test
