/*
 * Pins down what the dish states mean for physics, interaction, the stage's list and the flags. A
 * table test brings a dish into a state through its own calls, takes a snapshot with Look and
 * compares it field by field. The other tests cover what the table does not: the brief Removed
 * state, and a dish flying to a cook while the player still touches it. A dish goes from Arriving
 * through Jumping to Lying, and from there to Held, Pulled or FlyingToCook, or by way of Removed
 * to Pooled.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "game/resources/dish_fixture.h"
#include "game/resources/dish_receiver.h"

namespace {

using game::BaseResource;
using game::DishState;

// Supplies only a destination; the item handed over is ignored, because these tests look at the
// dish and not at the cook.
class StateCook : public engine::Component, public game::IDishReceiver {
 public:
  engine::Handle<engine::SceneObject> hand;
  engine::SceneObject* PosForItem() override { return hand.Get(); }
  void AddItem(engine::SceneObject&) override {}
};

// What a state makes of the dish, as the rest of the game sees it.
struct Seen {
  // Look and the table both fill this struct by position, so a field added or moved here must be
  // added or moved in both. Neighbouring bools would otherwise swap without a compile error.
  DishState state;
  bool kinematic;
  bool gravity;
  bool interactable;
  bool pickable;
  bool registered;
  bool inScene;
  // Taken from isMerging, GetIteract and IsFlyToCook, in that order.
  bool merging, holding, toCook;
};

class DishStates : public DishTest {
 protected:
  // Searches the first stage's list alone, which suits the fixture's fast-food burgers; a dish of
  // another restaurant would read as unregistered. It also works on a removed dish, since the pool
  // keeps the object.
  Seen Look(const BaseResource& dish) const {
    const engine::Rigidbody& body = *dish.resourceRigidbody;
    const bool registered =
        std::any_of(FirstStage().begin(), FirstStage().end(), [&](const auto& h) { return h.Get() == &dish; });
    return {dish.State(), body.IsKinematic(), body.UseGravity(), dish.CanBeInteracted(), dish.CanBePicked(),
            registered,   dish.IsInScene(),   dish.isMerging,    dish.GetIteract(),      dish.IsFlyToCook()};
  }
  BaseResource* Reused() {
    return pools->ReuseObject(*Template(game::ResourceTier::First), {0, 0.4f, 0}, {1, 0, 0, 0});
  }
  BaseResource* ToCook() {
    auto* cook = host->CreateObject("Cook")->AddComponent<StateCook>();
    cook->hand = host->CreateObject("Hand");
    // Far enough away that the dish is still in flight when a test looks at it.
    cook->hand->GetTransform().SetPosition({0, 1, 20});
    BaseResource* dish = Lay({0, 0.4f, 0});
    dish->ImproveBuildingWithThisResource(*cook);
    return dish;
  }
  BaseResource* Pulled() {
    BaseResource* hub = Lay({3, 0.4f, 0});
    // The hub must be held before the other dish is sent to it. No frame runs after the merge
    // call, so the dish is seen at the start of its pull, 6 units away.
    Hold(*hub, 1);
    BaseResource* dish = Lay({-3, 0.4f, 0});
    dish->MergeThisWithOther(*hub);
    return dish;
  }
};

struct StateCase {
  const char* how;
  // Runs only when the loop reaches its row, so building the table puts no dish into the scene.
  std::function<BaseResource*()> enter;
  Seen expected;
};

TEST_F(DishStates, EachStateSetsPhysicsInteractabilityRegistrationAndFlags) {
  //               state                   kinem  grav   inter  pick   reg    scene  merg   hold   cook
  const StateCase cases[] = {
      {"out of the pool",
       [this] { return Reused(); },
       {DishState::Arriving, true, false, false, false, false, true, false, false, false}},
      {"sent to the grid",
       [this] {
         BaseResource* d = Reused();
         // No frame runs after this, so the dish is seen before its jump has got anywhere.
         d->MoveToPositionOnGrid({2, 0.4f, 2});
         return d;
       },
       {DishState::Jumping, true, false, false, false, false, true, false, false, false}},
      {"landed",
       [this] {
         BaseResource* d = Reused();
         d->MoveToPositionOnGrid({2, 0.4f, 2});
         // Long enough for the jump to end. The landing switches gravity on and registers the
         // dish, which gives the same result as the restored row below.
         Seconds(0.5);
         return d;
       },
       {DishState::Lying, false, true, true, true, true, true, false, false, false}},
      {"restored",
       [this] {
         return Lay({0, 0.4f, 0});
       },
       {DishState::Lying, false, true, true, true, true, true, false, false, false}},
      {"held",
       [this] {
         BaseResource* d = Lay({0, 0.4f, 0});
         Hold(*d, 3);
         return d;
       },
       {DishState::Held, true, false, true, true, true, true, true, true, false}},
      {"let go",
       [this] {
         BaseResource* d = Lay({0, 0.4f, 0});
         Hold(*d, 3);
         // Seen without a frame in between, so the call itself must restore physics and clear both
         // the merging and the holding flag.
         d->StopInteraction();
         return d;
       },
       {DishState::Lying, false, true, true, true, true, true, false, false, false}},
      {"pulled",
       [this] { return Pulled(); },
       {DishState::Pulled, true, false, false, false, false, true, false, false, false}},
      {"sent to a cook",
       [this] { return ToCook(); },
       {DishState::FlyingToCook, true, false, true, false, true, true, false, false, true}},
      {"sold or merged away",
       [this] {
         BaseResource* d = Lay({0, 0.4f, 0});
         // The dish passes through Removed inside this call and is already Pooled when it returns.
         d->RemoveFromScene();
         return d;
       },
       {DishState::Pooled, true, false, false, false, false, false, false, false, false}},
  };
  for (const StateCase& c : cases) {
    BaseResource* dish = c.enter();
    // Copied before the reset below changes the dish.
    const Seen seen = Look(*dish);
    const Seen& want = c.expected;
    EXPECT_EQ(seen.state, want.state) << c.how;
    EXPECT_EQ(seen.kinematic, want.kinematic) << c.how;
    EXPECT_EQ(seen.gravity, want.gravity) << c.how;
    EXPECT_EQ(seen.interactable, want.interactable) << c.how;
    EXPECT_EQ(seen.pickable, want.pickable) << c.how;
    EXPECT_EQ(seen.registered, want.registered) << c.how;
    EXPECT_EQ(seen.inScene, want.inScene) << c.how;
    EXPECT_EQ(seen.merging, want.merging) << c.how;
    EXPECT_EQ(seen.holding, want.holding) << c.how;
    EXPECT_EQ(seen.toCook, want.toCook) << c.how;
    // The rows share one scene and one set of pools, so each ends with a reset and a frame to keep
    // its dishes out of the next row.
    controller->ResetResources();
    Frames(1);
  }
}

TEST_F(DishStates, ADishOnItsWayOutIsRemovedWhileItsLabelHearsOfIt) {
  BaseResource* dish = Lay({0, 0.4f, 0});
  // Starts with every flag false, so finding kinematic true below also shows that the callback
  // ran.
  Seen during{};
  // Raised inside RemoveFromScene, after the dish has left the list and the scene but before it is
  // back in the pool.
  dish->OnResourceRemoved.Subscribe([&] { during = Look(*dish); });
  dish->RemoveFromScene();
  EXPECT_EQ(during.state, DishState::Removed);
  EXPECT_TRUE(during.kinematic);
  EXPECT_FALSE(during.interactable);
  EXPECT_FALSE(during.registered);
  EXPECT_FALSE(during.inScene);
  EXPECT_EQ(dish->State(), DishState::Pooled);
}

TEST_F(DishStates, ADishFlyingToACookIsNotPickedNorLetGoOnTheWay) {
  BaseResource* dish = ToCook();
  // The dish still counts as interactable in flight, so both calls reach it and have to leave its
  // state and destination alone.
  dish->Interact();
  dish->StopInteraction();
  EXPECT_EQ(dish->State(), DishState::FlyingToCook);
  EXPECT_TRUE(dish->IsFlyToCook());
  EXPECT_TRUE(dish->targetToMoveTo) << "still on its way to the hand";
}

TEST_F(DishStates, AHeldDishSentToACookFliesThereInsteadOfStayingUnderTheFinger) {
  BaseResource* dish = Lay({0, 0.4f, 0});
  Hold(*dish, 2);
  auto* cook = host->CreateObject("Cook")->AddComponent<StateCook>();
  cook->hand = host->CreateObject("Hand");
  cook->hand->GetTransform().SetPosition({0, 1, 3});
  dish->ImproveBuildingWithThisResource(*cook);
  // Hold keeps calling Interact as long as the dish allows it, which a flying dish does. Those
  // calls must not draw it back to the target, or it would never cover the 3 units to the hand.
  Hold(*dish, 120);  // the finger stays down
  EXPECT_FALSE(dish->IsInScene()) << "it reached the cook";
}

}  // namespace
