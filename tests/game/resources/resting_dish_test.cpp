// A dish at rest on its board leaves the frame's updates; whatever its update
// depends on brings it back, and it then does what it always did.
#include <cmath>
#include <vector>

#include "game/resources/dish_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

// A 3 × 2 board of 1.5 cells from (0, 0, -2); three burgers sent onto it and
// given the time to land and fall asleep.
class RestingDish : public DishTest {
 protected:
  void SetUp() override {
    DishTest::SetUp();
    grid = AddBoard();
    Frames(1);
    for (int i = 0; i < 3; ++i) dishes.push_back(Send());
    Seconds(4);
  }
  BaseResource* Send(ResourceType type = ResourceType::Burger) { return SendOnto(*grid, type); }
  float FromItsCell(const BaseResource& dish) {
    const glm::vec3 spot = grid->GetGrid().CellPositionForResource(dish.Cell());
    const glm::vec3 at = dish.GetTransform().Position();
    return std::hypot(at.x - spot.x, at.z - spot.z);
  }

  game::StageGrid* grid = nullptr;
  std::vector<BaseResource*> dishes;
};

TEST_F(RestingDish, LandedDishesSleepUntilTheirPlacementChanges) {
  for (BaseResource* dish : dishes) {
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(dish->UpdatesAsleep()) << "at rest on its cell";
    EXPECT_TRUE(dish->resourceRigidbody->IsSleeping());
  }
  BaseResource* moved = dishes[1];
  moved->GetTransform().SetPosition({9, 0.4f, 0});  // carried onto the pavement by hand
  EXPECT_FALSE(moved->UpdatesAsleep());
  EXPECT_TRUE(dishes[0]->UpdatesAsleep()) << "the others rest on";
  Seconds(4);
  EXPECT_LT(FromItsCell(*moved), 0.05f) << "the guard put it back on its cell";
  EXPECT_TRUE(moved->UpdatesAsleep()) << "and it rests again";
}

// Picked up, it follows the finger; the equal ones resting beside it are
// pulled in; the result lies down on a cell of its own.
TEST_F(RestingDish, HoldingASleepingDishDragsItAndMergesTheSleepingOnesIntoIt) {
  BaseResource* held = dishes[0];
  target->GetTransform().SetPosition(held->GetTransform().Position() + glm::vec3(0.5f, 1, 0));
  const glm::vec3 goal = target->GetTransform().Position();
  Hold(*held, 4);
  EXPECT_FALSE(held->UpdatesAsleep());
  EXPECT_LT(glm::length(held->GetTransform().Position() - goal), 0.6f) << "it follows the finger";
  Hold(*held, 60);
  for (BaseResource* dish : dishes) EXPECT_FALSE(dish->IsInScene()) << "all three went into the next tier";
  ASSERT_EQ(FirstStage().size(), 1u);
  BaseResource* second = FirstStage().front().Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetResourceTier(), ResourceTier::Second);
  Seconds(4);
  EXPECT_GE(second->Cell(), 0);
  EXPECT_LT(FromItsCell(*second), 0.05f);
  EXPECT_TRUE(second->UpdatesAsleep());
}

TEST_F(RestingDish, ATargetGivenToASleepingDishWakesItAndItFollows) {
  BaseResource* dish = dishes[2];
  ASSERT_TRUE(dish->UpdatesAsleep());
  engine::SceneObject* goal = host->CreateObject("Goal");
  goal->GetTransform().SetPosition(dish->GetTransform().Position() + glm::vec3(0, 2, 0));
  dish->targetToMoveTo = goal;
  EXPECT_FALSE(dish->UpdatesAsleep());
  const float before = glm::length(dish->GetTransform().Position() - goal->GetTransform().Position());
  Frames(3);
  EXPECT_LT(glm::length(dish->GetTransform().Position() - goal->GetTransform().Position()), before * 0.8f);
}

// Lost off a full board, it waits asleep; the first cell that frees wakes it
// and it goes there.
TEST_F(RestingDish, ALostDishWaitsAsleepUntilACellOfItsBoardFrees) {
  std::vector<BaseResource*> more;
  for (int i = 0; i < 3; ++i) more.push_back(Send());
  Seconds(4);
  ASSERT_EQ(grid->GetGrid().FreeCellCount(), 0);
  engine::LogCapture log;
  BaseResource* lost = Lay({8, 0.4f, 0});
  Seconds(4);
  EXPECT_LT(lost->Cell(), 0);
  EXPECT_TRUE(lost->UpdatesAsleep()) << "nothing to do until a cell frees";

  const int freed = more[2]->Cell();
  more[2]->RemoveFromScene();
  EXPECT_FALSE(lost->UpdatesAsleep());
  Seconds(4);
  EXPECT_EQ(lost->Cell(), freed);
  EXPECT_LT(FromItsCell(*lost), 0.05f);
  EXPECT_TRUE(lost->UpdatesAsleep());
}

}  // namespace
