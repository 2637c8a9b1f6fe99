/*
 * Follows dishes through being held, let go, sold, sent to the grid, handed to a cook and returned
 * to the pool, and checks what is left behind: coins, experience, events, position and the stage's
 * list. The holding tests lay a dish, move the target that a held dish follows, hold it for some
 * frames and let it go. Movement takes time, so frames or seconds are run between an action and
 * the check of where it led.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "game/resources/dish_fixture.h"
#include "game/resources/dish_receiver.h"

namespace {

using game::BaseResource;
using game::ResourceTier;

class DishLife : public DishTest {};

// One sale; the dish counts as extraUnits + 1 units.
struct SaleCase {
  ResourceTier tier;
  int price;
  int extraUnits;
  int coins;
};

TEST_F(DishLife, ADishLetGoOverTheSellBoxIsSoldForPriceTimesUnitsOver2Point25) {
  // 25 * 1 / 2.25 is 11.1 and pays 11, 25 * 3 / 2.25 is 33.3 and pays 33, and 45 / 2.25 is exactly
  // 20. The last row has the price and units of the first but tier First, which pays nothing.
  const SaleCase cases[] = {
      {ResourceTier::Second, 25, 0, 11},
      {ResourceTier::Second, 25, 2, 33},
      {ResourceTier::Second, 45, 0, 20},
      {ResourceTier::First, 25, 0, 0},
  };
  for (const SaleCase& c : cases) {
    BaseResource* dish = Lay({0, 0.4f, 0}, c.tier, c.extraUnits);
    // Replaces the template's price, which would be 45 for tier Second.
    dish->price = c.price;
    Hold(*dish, 2);
    dish->InBox = true;  // the sell box's doing while it hovers there
    // Coins add up over the rows, so each row measures its own gain.
    const int before = Coins();
    dish->StopInteraction();
    Frames(2);
    EXPECT_EQ(Coins() - before, c.coins) << "price " << c.price << ", extra units " << c.extraUnits;
    EXPECT_FALSE(dish->IsInScene());
    EXPECT_FALSE(dish->CanBeInteracted());
    EXPECT_TRUE(FirstStage().empty());
  }
}

TEST_F(DishLife, ADishLetGoElsewhereStaysRegisteredAndFallsBackOntoTheFloor) {
  BaseResource* dish = Lay({0, 0.4f, 0});
  // A held dish is drawn to the target, so a target at height 2 lifts it off the floor. Once let
  // go it falls and settles with its centre one sphere radius, 0.4, above the floor.
  target->GetTransform().SetPosition({1, 2, 1});
  Hold(*dish, 30);
  EXPECT_GT(dish->GetTransform().Position().y, 1.5f);
  dish->StopInteraction();
  Seconds(2);
  EXPECT_NEAR(dish->GetTransform().Position().y, 0.4f, 0.05f);
  EXPECT_TRUE(dish->CanBeInteracted());
  ASSERT_EQ(FirstStage().size(), 1u);
}

TEST_F(DishLife, HoldingRaisesTheStartEventsOnceAndLettingGoTheStopEventsInOrder) {
  BaseResource* dish = Lay({0, 0.4f, 0});
  std::vector<std::string> order;
  BaseResource::OnAnyResourceMerged().Subscribe([&](BaseResource*) { order.push_back("any merged"); });
  dish->OnInteraction.Subscribe([&] { order.push_back("interaction"); });
  BaseResource::OnAnyRsourceStopInteraction().Subscribe([&] { order.push_back("any stop"); });
  dish->OnStopInteraction.Subscribe([&] { order.push_back("stop"); });
  // Interact is called over and over during these frames, yet the start events may appear just
  // once. OnAnyResourceMerged is raised when holding starts, without a merge, and the shared
  // events come before the dish's own at both ends.
  Hold(*dish, 40);
  dish->StopInteraction();
  EXPECT_EQ(order, (std::vector<std::string>{"any merged", "interaction", "any stop", "stop"}));
}

TEST_F(DishLife, ADishJumpingOntoTheGridCanBePickedOnlyOnceItHasLanded) {
  BaseResource* dish = pools->ReuseObject(*Template(ResourceTier::First), {-3, 1, 0}, glm::quat(1, 0, 0, 0));
  dish->MoveToPositionOnGrid({0, 0.4f, 0});
  // The two waits bracket the landing between 0.45 and 0.55 seconds. Registration belongs to the
  // landing, so the list is still empty in flight.
  Seconds(0.45);
  EXPECT_FALSE(dish->CanBeInteracted());
  EXPECT_TRUE(FirstStage().empty());
  Seconds(0.1);
  EXPECT_TRUE(dish->CanBeInteracted());
  ASSERT_EQ(FirstStage().size(), 1u);
  EXPECT_NEAR(dish->GetTransform().Position().x, 0, 0.05f);
}

// Each dish keeps a cell of its own; a held dish swept through a lying one
// (kinematic, it would push with no limit) must not shove it away.
TEST_F(DishLife, AHeldDishPassesThroughALyingOneWithoutPushingIt) {
  BaseResource* lying = Lay({0, 0.4f, 0});
  // Lets the dish settle, so that its rest position is not taken while it still moves.
  Seconds(1);
  const glm::vec3 rest = lying->GetTransform().Position();
  // A different tier from the lying dish, so the two are not equal and do not merge when they
  // meet.
  BaseResource* held = Lay({-3, 0.4f, 0}, ResourceTier::Second);
  target->GetTransform().SetPosition({-3, 0.3f, 0});
  Hold(*held, 2);
  // Moves the target 0.1 a frame from x = -3 to x = 3, across the lying dish at 0. The held dish
  // may trail its target, so passing x = 2 is enough.
  for (int i = 0; i <= 60; ++i) {
    target->GetTransform().SetPosition({-3 + 0.1f * i, 0.3f, 0});
    Hold(*held, 1);
  }
  EXPECT_GT(held->GetTransform().Position().x, 2) << "the held dish went right through";
  const glm::vec3 now = lying->GetTransform().Position();
  EXPECT_NEAR(now.x, rest.x, 0.01f);
  EXPECT_NEAR(now.z, rest.z, 0.01f);
}

TEST_F(DishLife, AMergedDishGivesTierTimesRestaurantXpAndAHandedOverRestGivesNone) {
  BaseResource* italian =
      AddTemplate(ResourceTier::Third, game::ResourceType::Pizza, 300, game::StageTier::ItalianRestaurant);
  // Third and ItalianRestaurant both count as 2, so this is 2 * (2 + 1) = 6.
  EXPECT_EQ(italian->GetXp(), 6);
  const int before = levels->GetCurrentXp();
  BaseResource* merged = pools->ReuseObject(*italian, {0, 0.4f, 0}, glm::quat(1, 0, 0, 0));
  merged->Spawn(0, false);
  EXPECT_EQ(levels->GetCurrentXp(), before + 6);
  ASSERT_EQ(controller->resourcesOnThirdStage.size(), 1u);
  BaseResource* rest = pools->ReuseObject(*italian, {0, 0.4f, 2}, glm::quat(1, 0, 0, 0));
  // Here the dish is put down as the rest of a handover: it keeps its 1 extra unit but adds no
  // experience.
  rest->Spawn(1, true);
  EXPECT_EQ(levels->GetCurrentXp(), before + 6);
  EXPECT_EQ(rest->resoucesAlredyMergedWith, 1);
}

// A cook stand-in: a hand to fly to and the models it was given.
class Receiver : public engine::Component, public game::IDishReceiver {
 public:
  // Has to be set before a dish is sent, since PosForItem gives it out as the destination.
  engine::Handle<engine::SceneObject> hand;
  int items = 0;
  engine::SceneObject* PosForItem() override { return hand.Get(); }
  void AddItem(engine::SceneObject&) override { ++items; }
};

TEST_F(DishLife, HandingOverGivesOneUnitToTheCookAndLeavesTheRestWhereItArrived) {
  engine::SceneObject* cookObject = host->CreateObject("Cook");
  auto* cook = cookObject->AddComponent<Receiver>();
  cook->hand = host->CreateObject("Hand");
  cook->hand->GetTransform().SetPosition({0, 1, 6});
  // This dish holds 3 units: one goes to the cook and a dish with the other 2 is left at the hand.
  // The second dish below holds a single unit, so nothing remains of it.
  BaseResource* three = Lay({0, 0.4f, 0}, ResourceTier::Second, 2);
  BaseResource* one = Lay({2, 0.4f, 0}, ResourceTier::Second, 0);
  const int xp = levels->GetCurrentXp();
  three->ImproveBuildingWithThisResource(*cook);
  one->ImproveBuildingWithThisResource(*cook);
  Seconds(2);
  EXPECT_EQ(cook->items, 2);
  EXPECT_FALSE(three->IsInScene());
  EXPECT_FALSE(one->IsInScene());
  // Both dishes that were sent have left the list, so its one entry is the rest.
  ASSERT_EQ(FirstStage().size(), 1u);
  const BaseResource* rest = FirstStage()[0].Get();
  EXPECT_EQ(rest->GetResourceTier(), ResourceTier::Second);
  EXPECT_EQ(rest->GetResoucesAlredyMergedWith(), 2);
  EXPECT_NEAR(rest->GetTransform().Position().z, 6, 1.0f);
  EXPECT_EQ(levels->GetCurrentXp(), xp);
}

TEST_F(DishLife, ADishTakenOutOfThePoolStartsClean) {
  BaseResource* dish = Lay({0, 0.4f, 0}, ResourceTier::Second, 1);
  Hold(*dish, 3);
  dish->RemoveFromScene();
  dish->RemoveFromScene();  // a second removal does not queue it twice
  Frames(1);
  // One of the four copies was taken, leaving three. The removal makes it four again, where a dish
  // queued twice would make five.
  const size_t waiting = pools->WaitingCount(Template(ResourceTier::Second)->Object());
  EXPECT_EQ(waiting, 4u);
  BaseResource* again = pools->ReuseObject(*Template(ResourceTier::Second), {0, 0.4f, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(again->resoucesAlredyMergedWith, 0);
  // A copy fresh from the pool is not lying yet, so it cannot be picked up until it has landed or
  // been restored.
  EXPECT_FALSE(again->CanBeInteracted());
  EXPECT_FALSE(again->GetIteract());
  EXPECT_FALSE(again->isMerging);
  EXPECT_FLOAT_EQ(again->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
