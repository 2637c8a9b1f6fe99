/*
 * Checks two small parts of serving on their own, without clients or a cook. An order compares a
 * dish's type and tier and refuses one already flying to a cook. The button turns a held press
 * into a single click and stays silent until it is allowed to click.
 */
#include "game/game_fixture.h"
#include "game/resources/dish_classes.h"
#include "game/restaurants/button_order.h"
#include "game/restaurants/order.h"

namespace {

using game::ResourceTier;
using game::ResourceType;

class OrderParts : public GameTest {
 protected:
  void SetUp() override { StartHost(); }
  game::BaseResource* Dish(ResourceTier tier, ResourceType type) {
    auto* dish = host->CreateObject("Dish")->AddComponent<game::FoodTier1>();
    dish->tier = tier;
    dish->type = type;
    return dish;
  }
};

TEST_F(OrderParts, AnOrderMatchesItsTypeAndTierUnlessTheDishFliesToACook) {
  const game::Order order(Dish(ResourceTier::Second, ResourceType::Cola));
  struct Case {
    ResourceTier tier;
    ResourceType type;
    bool flying, matches;
  };
  // The first case matches in full; each other case differs from it in one respect only, so a
  // failure points at the flying flag, the tier or the type.
  for (const Case& c : {Case{ResourceTier::Second, ResourceType::Cola, false, true},
                        Case{ResourceTier::Second, ResourceType::Cola, true, false},
                        Case{ResourceTier::Third, ResourceType::Cola, false, false},
                        Case{ResourceTier::Second, ResourceType::Burger, false, false}}) {
    game::BaseResource* candidate = Dish(c.tier, c.type);
    candidate->isFlyToCook = c.flying;
    EXPECT_EQ(order.CheckOrder(*candidate), c.matches)
        << "tier " << static_cast<int>(c.tier) << " type " << static_cast<int>(c.type) << " flying " << c.flying;
  }
  EXPECT_FALSE(game::Order().CheckOrder(*Dish(ResourceTier::First, ResourceType::Burger)))
      << "an order without a dish matches nothing";
}

TEST_F(OrderParts, TheOrderButtonClicksOncePerPressAndOnlyWhileItCanClick) {
  auto* button = host->CreateObject("OrderButton")->AddComponent<game::ButtonOrder>();
  int clicks = 0;
  button->ClickButton.Subscribe([&] { ++clicks; });
  EXPECT_FALSE(button->CanBeInteracted()) << "a new button waits for a dish";
  button->Interact();
  EXPECT_EQ(clicks, 0);

  button->SetCanClick(true);
  EXPECT_TRUE(button->CanBeInteracted());
  // Interact is called on every frame of a press, so the button has to remember that it has
  // clicked. StopInteraction ends the press and arms it again.
  for (int frame = 0; frame < 5; ++frame) button->Interact();  // one press held for five frames
  EXPECT_EQ(clicks, 1);
  button->StopInteraction();
  button->Interact();
  EXPECT_EQ(clicks, 2) << "a new press clicks again";
}

}  // namespace
