/*
 * Handles the sale of a single seat and whether clients may take it. SetState has to come before
 * SetupButton, which derives the sign, the open flag and the furniture from the state. A tap on
 * the sign leads to BuyPos, which takes the coins, updates that state and then tells the
 * restaurant.
 */
#include "game/restaurants/positions_for_npc.h"

#include <utility>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/economy/coin_ui.h"
#include "game/economy/particles_controller.h"
#include "game/ui/menu_ui.h"

namespace game {

void PositionsForNPC::SetupButton(const std::function<void()>& eventFromRestaraunt) {
  if (!states) states = std::make_shared<PositionState>();
  SlotBuying* sign = slotButton.Get();
  // Dropped first so that a repeated setup does not leave two subscriptions, and a seat no longer
  // for sale keeps none.
  clickConnection_.Disconnect();
  if (sign) sign->SetPrice(priceToBuyPos);
  const bool forSale = states->isOpenPos && !states->isBuy;
  if (sign) sign->SetState(forSale);
  if (sign && forSale) {
    // The seat record lives in its restaurant's array, which keeps its place
    // for the restaurant's life, as does the sign's subscription.
    clickConnection_ = sign->Click.Subscribe(sign, [this, eventFromRestaraunt] { BuyPos(eventFromRestaraunt); });
  }
  // Worked out from the state, so a value loaded for isOpenToNPC is overwritten.
  isOpenToNPC = states->isBuy && states->isOpenPos;
  ShowSeatLook(false);
}

void PositionsForNPC::BuyPos(const std::function<void()>& eventForBuy) {
  CoinUi* wallet = CoinUi::Instance();
  bool paid = false;
  if (wallet) wallet->RemoveCoin(priceToBuyPos, paid);
  // paid also stays false when there is no wallet, so that case ends here too.
  if (!paid) {
    if (MenuUI* menu = MenuUI::Instance())
      if (OutOfSpaceUI* message = menu->GetNoMoneyUI()) message->Show();
    return;
  }
  // Once the state is shared with the save record, this changes the record as well.
  states->isBuy = true;
  clickConnection_.Disconnect();
  if (SlotBuying* sign = slotButton.Get()) {
    sign->SetState(false);
    if (ParticlesController* effects = ParticlesController::Instance()) {
      const engine::Transform& t = sign->GetTransform();
      effects->InstantiateGoldCoinsExplosion(t.Position(), t.Rotation());
    }
  }
  isOpenToNPC = true;
  ShowSeatLook(true);
  // Runs last because the restaurant stores the seat states and sends a client in response.
  if (eventForBuy) eventForBuy();
}

void PositionsForNPC::SetClient(engine::SceneObject* newClient) {
  client = engine::Handle<engine::SceneObject>(newClient);
  // Only leaving reopens the seat; setting a client does not close it, which the restaurant does
  // when it picks the seat.
  if (!newClient) isOpenToNPC = true;
}

void PositionsForNPC::SetState(std::shared_ptr<PositionState> statesFromSave) {
  if (statesFromSave) states = std::move(statesFromSave);
}

// A bought seat's table and chair pop up; an unbought seat shows neither.
void PositionsForNPC::ShowSeatLook(bool pop) {
  engine::SceneObject* look = seatLook.Get();
  if (!look) return;
  const bool bought = CheckBuy();
  look->SetActive(bought);
  if (!bought || !pop) return;
  engine::Transform& t = look->GetTransform();
  // An earlier scale tween would otherwise fight the new one.
  engine::KillTweensOf(t);
  t.SetLocalScale(glm::vec3(0.01f));
  engine::DoScale(t, glm::vec3(1), PopTime).SetEase(engine::Ease::OutBack);
}

}  // namespace game
