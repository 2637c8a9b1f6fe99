// One dish per cell of a stage's board: who takes a cell and when it is freed,
// the room that counts every dish on its way, and the last guard that puts a
// lost dish back.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "game/resources/dish_fixture.h"

namespace {

using game::BaseResource;
using game::ResourceSaveEntity;
using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

// The first stage's board: 3 × 2 cells of 1.5 from (0, 0, -2), so x runs
// from -2.25 to 2.25 and z from -2 to 1; cell centres x -1.5, 0, 1.5 and z -1.25, 0.25.
int CountLines(const engine::LogCapture& log, engine::LogLevel level, const std::string& text) {
  int n = 0;
  for (const engine::LogLine& line : log.lines())
    n += line.level == level && line.message.find(text) != std::string::npos;
  return n;
}

class Board : public DishTest {
 protected:
  void SetUp() override {
    DishTest::SetUp();
    AddTemplate(ResourceTier::First, ResourceType::Cola, 30);
    grid = AddBoard();
    Frames(1);
  }
  game::GridClass& Cells() { return grid->GetGrid(); }
  BaseResource* Send(ResourceType type = ResourceType::Burger) { return SendOnto(*grid, type); }
  static float Across(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  glm::vec3 CellSpot(const BaseResource& dish) { return Cells().CellPositionForResource(dish.Cell()); }
  const std::vector<ResourceSaveEntity>& Saved() const { return game::SLS::Data().ruleThemAllData.resources.Value(); }

  game::StageGrid* grid = nullptr;
};

TEST_F(Board, EachDishSentGetsACellOfItsOwnAndAFullBoardTakesNoMore) {
  std::set<int> cells;
  for (int i = 0; i < 6; ++i) {
    BaseResource* dish = Send();
    ASSERT_NE(dish, nullptr) << "dish " << i;
    EXPECT_TRUE(cells.insert(dish->Cell()).second) << "cell " << dish->Cell() << " given twice";
  }
  EXPECT_EQ(Send(), nullptr) << "every cell is taken by a dish in the air";
  Seconds(1);
  ASSERT_EQ(FirstStage().size(), 6u);
  for (const auto& h : FirstStage()) {
    EXPECT_LT(Across(h->GetTransform().Position(), CellSpot(*h)), 0.05f) << "it lies on the cell it was sent to";
  }
}

TEST_F(Board, TheRoomCountsDishesInTheAirAndDishesFlyingIntoAHeldOne) {
  controller->maxResourcesOnScene = 2;  // room for three; the six cells do not decide here
  Send();
  Send();
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage()) << "two in the air, room for a third";
  BaseResource* third = Send();
  EXPECT_TRUE(FirstStage().empty()) << "all still in the air";
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage()) << "the dishes in the air fill the room";
  Seconds(1);
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage());
  // Hold the third: the two others are pulled into it, one after the other,
  // and keep their places until they are absorbed.
  target->GetTransform().SetPosition(third->GetTransform().Position() + glm::vec3(0, 0.8f, 0));
  Hold(*third, 8);
  EXPECT_EQ(FirstStage().size(), 2u) << "the first one chosen has left the registry";
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage()) << "but not the room";
  Hold(*third, 60);
  third->StopInteraction();
  Seconds(1);
  EXPECT_EQ(controller->DishesOnStage(StageTier::FastFoodRestaurant), 1) << "one second-tier dish";
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage());
}

TEST_F(Board, NoFreeCellIsNoRoomAndEveryHeldDishKeepsAPlaceToComeBackTo) {
  controller->maxResourcesOnScene = 30;
  for (int i = 0; i < 4; ++i) Send(ResourceType::Cola);
  BaseResource* held = Send();  // the only burger: holding it pulls nothing in
  Seconds(1);
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage()) << "one cell left";
  target->GetTransform().SetPosition(held->GetTransform().Position() + glm::vec3(0, 0.8f, 0));
  Hold(*held, 2);
  EXPECT_LT(held->Cell(), 0) << "picked up, it has left its cell";
  EXPECT_EQ(Cells().FreeCellCount(), 2);
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage()) << "one for the held dish, one more";
  ASSERT_NE(Send(), nullptr);
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage()) << "the last free cell is the held dish's";
  held->StopInteraction();
  Seconds(1);
  EXPECT_GE(held->Cell(), 0);
  EXPECT_EQ(Cells().FreeCellCount(), 0);
}

// Dishes registered straight away (as the registry's own callers may) take no
// cell: the count alone decides, as on a stage without a grid.
TEST_F(Board, DishesThatHoldNoCellLeaveTheCellsFreeAndTheCountDecides) {
  controller->maxResourcesOnScene = 10;
  for (int i = 0; i < 10; ++i) Lay({0, 0.4f, 0});
  EXPECT_EQ(Cells().FreeCellCount(), 6);
  EXPECT_TRUE(controller->IsMaxOfResourcesOnConcreteStage());
  Lay({0, 0.4f, 0});
  EXPECT_FALSE(controller->IsMaxOfResourcesOnConcreteStage());
}

TEST_F(Board, ADishLetGoBetweenCellsHopsOntoTheNearestFreeCell) {
  BaseResource* lying = Lay(Cells().CellPositionForResource(1), ResourceTier::First, 0, ResourceType::Cola);
  lying->PlaceOnFreeCell(*grid, lying->GetTransform().Position(), false);  // column 0, row 1
  BaseResource* held = Lay({1.5f, 0.4f, -1.25f});
  Seconds(0.5);
  // Carried to just beside the lying dish's cell, and let go there.
  target->GetTransform().SetPosition({-1.3f, 0.8f, -0.3f});
  Hold(*held, 2);
  Hold(*held, 60);
  held->StopInteraction();
  Seconds(1);
  ASSERT_GE(held->Cell(), 0);
  EXPECT_NE(held->Cell(), lying->Cell());
  EXPECT_EQ(held->Cell(), 0) << "the free cell nearest to where it was let go: column 0, row 0";
  EXPECT_LT(Across(held->GetTransform().Position(), CellSpot(*held)), 0.05f);
  EXPECT_GT(Across(held->GetTransform().Position(), lying->GetTransform().Position()), 1.2f);
  EXPECT_FALSE(held->resourceRigidbody->IsKinematic()) << "it lies with physics on";
}

TEST_F(Board, AMergedDishComesToRestOnAFreeCellNotOnTopOfAnother) {
  BaseResource* cola = Send(ResourceType::Cola);
  BaseResource* a = Send();
  Send();
  Send();
  Seconds(1);
  // Hold a burger over the cola's cell until the other two have flown in.
  const glm::vec3 colaAt = cola->GetTransform().Position();
  target->GetTransform().SetPosition(colaAt + glm::vec3(0, 0.8f, 0));
  Hold(*a, 90);
  BaseResource* merged = nullptr;
  for (const auto& h : FirstStage())
    if (h && h->GetResourceTier() == ResourceTier::Second) merged = h.Get();
  ASSERT_NE(merged, nullptr);
  Seconds(1);
  EXPECT_GE(merged->Cell(), 0);
  EXPECT_NE(merged->Cell(), cola->Cell());
  EXPECT_GT(Across(merged->GetTransform().Position(), colaAt), 1.2f) << "not on the cola";
  EXPECT_LT(Across(merged->GetTransform().Position(), CellSpot(*merged)), 0.05f);
}

// The last guard, for a dish that got lost all the same.
TEST_F(Board, ALyingDishBelowTheFloorOrOffTheBoardIsPutBackOnItsCellWithOneWarning) {
  BaseResource* dish = Send();
  Seconds(1);
  const int cell = dish->Cell();
  engine::LogCapture log;
  const glm::vec3 lost[] = {{0, -114, 0}, {8, 0.2f, 0}};  // under the floor; on the pavement
  for (glm::vec3 at : lost) {
    dish->GetTransform().SetPosition(at);
    Seconds(1);
    EXPECT_EQ(dish->Cell(), cell) << "back on its own cell";
    EXPECT_LT(Across(dish->GetTransform().Position(), CellSpot(*dish)), 0.05f) << at.x << "," << at.y;
    EXPECT_GT(dish->GetTransform().Position().y, -0.5f);
  }
  EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, "DISHES: a "), 1) << "said once";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "below the floor"));
}

// A lost dish with no cell to go to waits where it is, at rest, however long;
// the cell that frees first is its own, and so is a move that brings it back.
TEST_F(Board, ALostDishWithNoFreeCellWaitsAndTakesTheFirstCellThatFrees) {
  std::vector<BaseResource*> sent;
  for (int i = 0; i < 6; ++i) sent.push_back(Send(ResourceType::Cola));
  Seconds(1);
  ASSERT_EQ(Cells().FreeCellCount(), 0);
  engine::LogCapture log;
  BaseResource* lost = Lay({8, 0.2f, 0});
  Seconds(3);
  EXPECT_LT(lost->Cell(), 0) << "every cell is taken";
  EXPECT_GT(lost->GetTransform().Position().x, 7.0f) << "it stays where it lies";
  EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, "DISHES: a "), 1);

  const int freed = sent[4]->Cell();
  sent[4]->RemoveFromScene();
  Seconds(1);
  EXPECT_EQ(lost->Cell(), freed) << "the freed cell is taken by the dish that waited";
  EXPECT_LT(Across(lost->GetTransform().Position(), CellSpot(*lost)), 0.05f);

  // Lying on its board at rest, then carried off it by hand: put back again.
  lost->GetTransform().SetPosition({-8, 0.2f, 0});
  Seconds(1);
  EXPECT_EQ(lost->Cell(), freed);
  EXPECT_LT(Across(lost->GetTransform().Position(), CellSpot(*lost)), 0.05f);
}

TEST_F(Board, RestoredDishesLieOnCellsAndOneWithNoPlaceToLieIsPutOnAFreeCell) {
  const glm::quat still(1, 0, 0, 0);
  const glm::vec3 onCell3 = Cells().CellPositionForResource(3) + glm::vec3(0.2f, -0.45f, 0.1f);
  game::SLS::Data().ruleThemAllData.resources.Mutable() = {
      {onCell3, still, ResourceTier::First, ResourceType::Burger, StageTier::FastFoodRestaurant},
      {{0.3f, -761, -1}, still, ResourceTier::First, ResourceType::Cola, StageTier::FastFoodRestaurant},
      {{1.2f, 0, 0.4f}, still, ResourceTier::First, ResourceType::Cola, StageTier::FastFoodRestaurant},
      {{NAN, 0, 0}, glm::quat(NAN, 0, 0, 0), ResourceTier::First, ResourceType::Cola, StageTier::FastFoodRestaurant},
  };
  engine::LogCapture log;
  controller->Load();
  ASSERT_EQ(FirstStage().size(), 4u);
  EXPECT_EQ(FirstStage()[0]->Cell(), 3) << "the cell it was saved on";
  EXPECT_EQ(FirstStage()[0]->GetTransform().Position(), onCell3) << "lying on it, it stays where it lay";
  EXPECT_EQ(FirstStage()[2]->Cell(), 5) << "saved between cells: the nearest free one";
  EXPECT_LT(Across(FirstStage()[2]->GetTransform().Position(), CellSpot(*FirstStage()[2])), 0.01f);
  std::set<int> cells;
  for (const auto& h : FirstStage()) {
    ASSERT_GE(h->Cell(), 0);
    cells.insert(h->Cell());
    EXPECT_LT(Across(h->GetTransform().Position(), CellSpot(*h)), 0.25f);
    EXPECT_GT(h->GetTransform().Position().y, -0.5f);
  }
  EXPECT_EQ(cells.size(), 4u);
  EXPECT_EQ(FirstStage()[3]->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "no rotation for a broken one";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DISHES: 2 saved dishes lay off their boards"));
}

// A save from a build without limits: thousands of dishes. Only what the
// board holds comes back; the rest stay in the save, every second after.
TEST_F(Board, ARestoreFillsOnlyTheRoomAndKeepsTheRestOfTheSavedDishesInTheSave) {
  auto& saved = game::SLS::Data().ruleThemAllData.resources.Mutable();
  saved.clear();
  for (int i = 0; i < 3000; ++i) {
    const ResourceType type = i % 2 == 0 ? ResourceType::Burger : ResourceType::Cola;
    saved.emplace_back(glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0), ResourceTier::First, type,
                       StageTier::FastFoodRestaurant, i % 3);
  }
  const std::vector<ResourceSaveEntity> before = saved;
  engine::LogCapture log;
  controller->Load();
  EXPECT_EQ(FirstStage().size(), 6u) << "one dish per cell";
  EXPECT_EQ(controller->KeptAside().size(), 2994u);
  EXPECT_EQ(CountLines(log, engine::LogLevel::Info, "kept aside"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DISHES: 2994 saved dishes kept aside"));
  Seconds(2.2);  // two saves
  ASSERT_EQ(Saved().size(), 3000u);
  // The restored ones first, then the kept ones exactly as they were saved.
  for (size_t i = 6; i < 3000; ++i) {
    EXPECT_EQ(Saved()[i].type, before[i].type) << i;
    EXPECT_EQ(Saved()[i].resoucesAlredyMergedWith, before[i].resoucesAlredyMergedWith) << i;
  }
  EXPECT_NE(Stored().find("\"resoucesAlredyMergedWith\":2"), std::string::npos);
}

TEST_F(Board, ARestoreIntoAStageWithoutAListKeepsTheDishInTheSave) {
  game::SLS::Data().ruleThemAllData.resources.Mutable() = {
      {{0, 0.2f, 0}, glm::quat(1, 0, 0, 0), ResourceTier::First, ResourceType::Burger, StageTier::CrabRestaraunt},
  };
  engine::LogCapture log;
  controller->Load();
  EXPECT_EQ(controller->RegisteredCount(), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 saved dishes name no stage with a board"));
  Seconds(1.2);
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0].stagePosition, StageTier::CrabRestaraunt);
}

}  // namespace

namespace {

// Every copy goes back when a level starts loading, lying dishes included:
// such a dish lets go of its cell, its place in the registry and its label,
// and nothing of that life reaches its next one.
TEST_F(Board, ADishTheLevelStartSendsBackLeavesNothingOfItsLifeBehind) {
  UseLabels();
  BaseResource* dish = Send();
  ASSERT_NE(dish, nullptr);
  Seconds(0.5);
  ASSERT_EQ(FirstStage().size(), 1u);
  const int cell = dish->Cell();
  ASSERT_TRUE(Cells().IsCellTaken(cell));
  game::ResourcesWorldUi* label = LabelOf(*dish);
  ASSERT_NE(label, nullptr);
  const engine::Handle<game::ResourcesWorldUi> oldLabel(label);
  const engine::Handle<BaseResource> oldDish(dish);
  dish->Destroy();  // the pool's own return, as at a level start
  EXPECT_FALSE(oldDish);
  EXPECT_EQ(dish->State(), game::DishState::Pooled);
  EXPECT_FALSE(Cells().IsCellTaken(cell));
  EXPECT_TRUE(FirstStage().empty());
  Frames(1);
  EXPECT_FALSE(oldLabel) << "its label went with it";
  for (int i = 0; i < 3; ++i) pools->ReuseObject(*Template(ResourceTier::First), {-6, 1, 4}, glm::quat(1, 0, 0, 0));
  BaseResource* again = Send();  // the other copies are out: this is the returned one
  ASSERT_EQ(again, dish) << "the same copy, in its next life";
  Seconds(0.5);
  EXPECT_EQ(FirstStage().size(), 1u);
  EXPECT_EQ(host->FindObjectsOfType<game::ResourcesWorldUi>().size(), 1u) << "one label, of this life";
  EXPECT_EQ(LabelText(*again), "1/3");
}

}  // namespace
