// A player with the coins and the level opens the second restaurant from its
// panel, goes to it with the side arrow, buys a seat from its sign, and after
// a restart finds all of it again.
#include <string>

#include "engine/ui/rect_transform.h"
#include "game/player/player_properties_setupper.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/scenario/scenario_fixture.h"
#include "game/ui/menu_ui.h"

namespace {

using game::StageTier;

class RestaurantOpening : public ScenarioTest {
 protected:
  static glm::vec2 UiPoint(engine::Component& element) {
    const auto corners = element.Object().GetComponent<engine::ui::RectTransform>()->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }
  game::RestarauntData& Asian() const {
    return *game::PlayerRestarauntData::Instance()->RestarauntFor(StageTier::AsianRestaurant);
  }
  game::BuyPanelUI& Panel() const { return *game::MenuUI::Instance()->GetBuyPanel(); }
  bool PanelShown() const { return Panel().panelTransform->ActiveInHierarchy(); }
  void TapRightArrow() { TapArrow(*game::MenuUI::Instance()->GetSwitchUI()->buttonRight); }
  void TapLeftArrow() { TapArrow(*game::MenuUI::Instance()->GetSwitchUI()->buttonLeft); }
  void TapArrow(engine::Component& arrow) {
    Tap(UiPoint(arrow));
    Seconds(1);  // the view travels to the platform
  }
  glm::vec2 SignPoint(game::PositionsForNPC& seat) const {
    return ScreenPointOf(seat.slotButton->Object().GetComponent<engine::BoxCollider>()->WorldCenter());
  }
};

TEST_F(RestaurantOpening, TheSecondRestaurantAndASeatOfItAreBoughtByTouchAndComeBackAfterARestart) {
  Boot(R"({"Game":{"Coins":{"Value":200000}},"ruleThemAllData":{"playerLevel":{"Value":12}}})");
  ASSERT_FALSE(Asian().restarauntIsOpen());
  EXPECT_FALSE(PanelShown()) << "the first restaurant is open";

  TapRightArrow();
  EXPECT_EQ(game::PlayerPosition::Instance()->GetLocalTier(), StageTier::AsianRestaurant);
  ASSERT_TRUE(PanelShown()) << "a closed restaurant shows its offer";
  EXPECT_TRUE(Panel().buttonBuy->IsInteractable());
  const int price = Asian().GetPrice();
  Tap(UiPoint(*Panel().buttonBuy));
  EXPECT_TRUE(Asian().restarauntIsOpen());
  EXPECT_EQ(Coins(), 200000 - price);
  EXPECT_NE(Stored().find(R"({"Tier":1,"IsOpen":true,"isAutoBuy":false,"States":null})"), std::string::npos);
  Seconds(0.5);
  EXPECT_FALSE(PanelShown()) << "the offer fades away once bought";

  // The first seat for sale, bought from its sign in the world.
  size_t index = 0;
  while (index < Asian().positionsForNPCs.size() && Asian().positionsForNPCs[index].CheckBuy()) ++index;
  ASSERT_LT(index, Asian().positionsForNPCs.size());
  game::PositionsForNPC& seat = Asian().positionsForNPCs[index];
  ASSERT_TRUE(seat.slotButton->Object().ActiveInHierarchy());
  const int coins = Coins();
  const int seatPrice = seat.priceToBuyPos;
  Tap(SignPoint(seat));
  EXPECT_TRUE(seat.CheckBuy());
  EXPECT_EQ(Coins(), coins - seat.priceToBuyPos);
  EXPECT_FALSE(seat.slotButton->Object().ActiveInHierarchy());
  EXPECT_TRUE(seat.seatLook->ActiveInHierarchy());
  Seconds(1.5);  // the coins' and the board's writes

  const std::string saved = Stored();
  carriedInts[game::PlayerPropertiesSetupper::ViewKey] = store->GetInt(game::PlayerPropertiesSetupper::ViewKey, -1);
  Boot(saved);
  EXPECT_TRUE(Asian().restarauntIsOpen());
  EXPECT_EQ(Coins(), coins - seatPrice);
  game::PositionsForNPC& again = Asian().positionsForNPCs[index];
  EXPECT_TRUE(again.CheckBuy());
  EXPECT_FALSE(again.slotButton->Object().ActiveInHierarchy());
  EXPECT_TRUE(again.seatLook->ActiveInHierarchy());
  // The game opens where the player left it: on the second restaurant, open,
  // with no offer in the way and its crates for sale; the arrows go on from there.
  EXPECT_EQ(game::PlayerPosition::Instance()->GetLocalTier(), StageTier::AsianRestaurant);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Asian().RestarauntPlatform()->buttons[0].Button->CanBeInteracted());
  TapLeftArrow();
  EXPECT_EQ(game::PlayerPosition::Instance()->GetLocalTier(), StageTier::FastFoodRestaurant);
}

}  // namespace
