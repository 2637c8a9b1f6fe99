/*
 * Checks the navigation mesh of the loaded level in two ways: by sampling points that should or
 * should not be walkable, and by sending an agent across it. The three stages share one layout, so
 * places are written relative to a stage and shifted along z. The walk takes place on the middle
 * stage and watches that the route goes round the board.
 */
#include <set>
#include <string>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "game/scenario/scenario_fixture.h"

namespace {

class LevelNavigation : public ScenarioTest {
 protected:
  // A point counts as ground when the mesh lies within 0.3 of it, so places near an edge are a
  // poor choice for a test point.
  bool OnMesh(glm::vec3 p) const {
    glm::vec3 hit;
    return engine::NavigationWorld::Find(*host)->SamplePosition(p, 0.3f, hit);
  }
};

constexpr float kStageZ[] = {0, 30, 60};

TEST_F(LevelNavigation, EveryStageHasGroundRoundItsFurnitureAndNoneUnderIt) {
  Boot();
  ASSERT_NE(engine::NavigationWorld::Find(*host), nullptr);
  struct Place {
    const char* what;
    glm::vec3 at;  // stage-local
    bool ground;
  };
  const Place places[] = {
      {"the walkway beside the board", {2, 0, 6}, true},
      {"the aisle between the dining room and the board", {-0.5f, 0, 0}, true},
      {"the cook's place in front of the counter", {-6.1f, 0, 0}, true},
      {"the pavement", {11.5f, 0.2f, 6}, true},
      {"the road", {16, 0, 0}, true},
      {"a tree trunk on the pavement", {12.2f, 0.2f, 9.3f}, false},
      {"the grass beyond the stage", {0, 0, 15}, false},
  };
  for (float z : kStageZ)
    for (const Place& p : places)
      EXPECT_EQ(OnMesh(p.at + glm::vec3(0, 0, z)), p.ground) << p.what << " of the stage at z = " << z;

  // Wherever the furniture stands, the floor under its middle is no ground.
  const std::set<std::string> furniture = {"Table",   "Seat1", "Seat2",  "Seat3",         "Seat4",
                                           "Counter", "Stove", "Fridge", "MergeGridArea", "SellBox"};
  int checked = 0;
  for (const auto& o : host->Objects()) {
    if (o->IsAsset() || !furniture.count(o->Name())) continue;
    glm::vec3 at = o->GetTransform().Position();
    // Furniture may have its origin above the floor; sampled up there, the point could miss the
    // mesh and pass for the wrong reason.
    at.y = 0;
    EXPECT_FALSE(OnMesh(at)) << o->Name() << " at " << at.x << ", " << at.z;
    ++checked;
  }
  // Ten names on three stages could give 30; the floor of 18 keeps the loop from passing because
  // it found nothing.
  EXPECT_GE(checked, 3 * 6) << "every stage has its furniture";
}

TEST_F(LevelNavigation, AClientWalksInFromThePavementToTheTablesRoundTheBoard) {
  Boot();
  // Made in the main scene, as pooled characters are: it walks on the level's mesh all the same.
  engine::SceneObject* walker = host->CreateObject("Walker", host->Scenes().SceneAt(0));
  walker->GetTransform().SetPosition({11.5f, 0.2f, 30 + 6});
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  const glm::vec3 goal(-0.4f, 0, 30 + 2.75f);
  ASSERT_TRUE(agent->SetDestination(goal));
  bool crossedBoard = false;
  // At 64 frames a second this allows fifteen seconds, and the walk ends early within 0.2 of the
  // goal.
  for (int frame = 0; frame < 64 * 15 && glm::distance(walker->GetTransform().Position(), goal) > 0.2f; ++frame) {
    Frames(1);
    // Back to stage coordinates, so the board's bounds below hold for the stage at z = 30.
    const glm::vec3 p = walker->GetTransform().Position() - glm::vec3(0, 0, 30);
    crossedBoard = crossedBoard || (p.x > 0.5f && p.x < 9 && std::abs(p.z) < 3.5f);
  }
  EXPECT_LT(glm::distance(walker->GetTransform().Position(), goal), 0.2f);
  EXPECT_FALSE(crossedBoard) << "walked round the crate platform, the grid and the sell box";
}

}  // namespace
