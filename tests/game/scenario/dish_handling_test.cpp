// Presses on dishes in awkward moments, through the finger on the default
// content: a dish flying into a held one, a dish in the air from a crate, a
// dish at the far edge of the board dragged onto the sell box.
#include "game/scenario/scenario_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;

class DishHandling : public ScenarioTest {
 protected:
  glm::vec2 FingerOn(const BaseResource& dish) const {
    return ScreenPointOf(dish.GetTransform().Position() + glm::vec3(0, 0.3f, 0));
  }
  // Taps the crate in the first slot once; the dish it sent on its way.
  BaseResource* DishFromACrate() {
    Tap(ButtonPoint(0));
    Seconds(0.4);
    if (Crates().empty()) return nullptr;
    Tap(CratePoint(*Crates()[0]));
    for (BaseResource* dish : host->FindObjectsOfType<BaseResource>()) {
      if (dish->IsInScene() && dish->IsJumping()) return dish;
    }
    return nullptr;
  }
};

TEST_F(DishHandling, ADishTappedWhileItFliesIntoAHeldDishIsStillAbsorbed) {
  Boot();
  BaseResource* hub = Drop(ResourceType::Burger, CellPoint(1, 0));
  BaseResource* pulled = Drop(ResourceType::Burger, CellPoint(0, 2));
  Drop(ResourceType::Cola, CellPoint(2, 4));
  Seconds(1.5);
  ASSERT_EQ(Stage().size(), 3u);

  // Hold the first just long enough for the second to be chosen, then let go.
  const glm::vec2 finger = FingerOn(*hub);
  Down(finger);
  Keep(finger, 0.11);
  ASSERT_EQ(pulled->PulledBy(), hub);
  Up(finger);
  // A quick tap on the dish in flight: it cannot be picked, and is not let go either.
  Tap(FingerOn(*pulled));
  EXPECT_FALSE(pulled->GetIteract());
  Seconds(1.5);
  EXPECT_FALSE(pulled->IsInScene()) << "it reached its hub and was absorbed";
  EXPECT_EQ(hub->GetResoucesAlredyMergedWith(), 2) << "the hub holds both units";
  EXPECT_EQ(Stage().size(), 2u);
}

TEST_F(DishHandling, ADishInTheAirFromACrateCannotBePickedEvenAfterATapOnIt) {
  Boot();
  BaseResource* dish = DishFromACrate();
  ASSERT_NE(dish, nullptr);
  Seconds(0.1);
  // A first tap on it in the air, then a press that stays.
  Tap(FingerOn(*dish));
  EXPECT_FALSE(dish->CanBeInteracted());
  const glm::vec2 finger = FingerOn(*dish);
  Down(finger);
  Keep(finger, 0.1);
  ASSERT_TRUE(dish->IsJumping()) << "still in the air";
  EXPECT_FALSE(dish->GetIteract()) << "picked up in mid-air";
  Keep(finger, 0.5);
  Up(finger);
  Seconds(1);
  EXPECT_FALSE(dish->IsJumping());
  EXPECT_TRUE(dish->CanBeInteracted()) << "it has landed and lies on its cell";
  ASSERT_GE(dish->Cell(), 0);
  const glm::vec3 cell = FirstGrid().GetGrid().CellPositionForResource(dish->Cell());
  EXPECT_NEAR(dish->GetTransform().Position().x, cell.x, 0.05f);
  EXPECT_NEAR(dish->GetTransform().Position().z, cell.z, 0.05f);
}

// From every column of the last row, and from the first row, a dish dragged
// onto the sell box sells.
TEST_F(DishHandling, ADishDraggedOntoTheSellBoxFromAnywhereOnTheBoardSells) {
  Boot();
  const game::GridClass& grid = FirstGrid().GetGrid();
  struct Start {
    int column, row;
  };
  std::vector<Start> starts;
  for (int column = 0; column < grid.width; ++column) starts.push_back({column, grid.length - 1});
  starts.push_back({0, 0});
  starts.push_back({grid.width - 1, 0});
  for (const Start& start : starts) {
    BaseResource* dish = Drop(ResourceType::Cola, CellPoint(start.column, start.row));
    Seconds(1);
    ASSERT_TRUE(dish->CanBeInteracted());
    const glm::vec2 box = CarryOverSellBox(FingerOn(*dish));
    EXPECT_TRUE(dish->InBox) << "column " << start.column << ", row " << start.row;
    Up(box);
    EXPECT_FALSE(dish->IsInScene()) << "column " << start.column << ", row " << start.row << " was not sold";
    Seconds(0.5);
  }
  EXPECT_TRUE(Stage().empty());
}

// A dish that already lies inside the box's reach (pushed against the far
// kerb) was never seen entering it while held.
TEST_F(DishHandling, ADishLyingInsideTheSellBoxReachSellsWhenPickedAndLetGoThere) {
  Boot();
  const glm::vec3 box = SellBoxCentre();
  BaseResource* dish = Drop(ResourceType::Cola, CellPoint(1, FirstGrid().GetGrid().length - 1));
  Seconds(1);
  // Shoved to the very edge nearest the box, as a crowded board once did.
  const game::GridClass& grid = FirstGrid().GetGrid();
  const glm::vec3 edge{grid.ClampXPoint(box.x), dish->GetTransform().Position().y, grid.ClampZPoint(box.z)};
  dish->GetTransform().SetPosition(edge);
  Seconds(0.5);
  const glm::vec2 finger = CarryOverSellBox(FingerOn(*dish));
  EXPECT_TRUE(dish->InBox);
  Up(finger);
  EXPECT_FALSE(dish->IsInScene()) << "not sold";
}

}  // namespace
