#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/restaurants/save_restaraunt_data.h"
#include "game/restaurants/slot_buying.h"

namespace game {

// One seat of a restaurant: where its client stands, where the cook serves
// it, its purchase sign and its saved state (the very object the save table
// holds once a seat of the restaurant was bought).
struct PositionsForNPC {
  static constexpr float PopTime = 0.25f;

  engine::Handle<engine::SceneObject> NpcPoint;
  engine::Handle<engine::SceneObject> CookPosition;
  engine::Handle<SlotBuying> slotButton;
  std::shared_ptr<PositionState> states = std::make_shared<PositionState>();
  bool isOpenToNPC = false;
  int priceToBuyPos = 0;
  // The client at the seat; a client object until the client component comes.
  engine::Handle<engine::SceneObject> client;
  // The table and chair, shown only once the seat is bought.
  engine::Handle<engine::SceneObject> seatLook;

  template <class V>
  void Reflect(V& v) {
    v("NpcPoint", NpcPoint);
    v("CookPosition", CookPosition);
    v("slotButton", slotButton);
    v("states", states);
    v("isOpenToNPC", isOpenToNPC);
    v("priceToBuyPos", priceToBuyPos);
    v("client", client);
    v("seatLook", seatLook);
  }

  // Prices the sign and shows it while the seat is for sale; a tap on it buys
  // the seat and then runs `eventFromRestaraunt`.
  void SetupButton(const std::function<void()>& eventFromRestaraunt);
  void BuyPos(const std::function<void()>& eventForBuy);
  // Stops listening to the sign (its restaurant is going away).
  void ReleaseButton() { clickConnection_.Disconnect(); }
  void SetClient(engine::SceneObject* newClient);
  void SetState(std::shared_ptr<PositionState> statesFromSave);
  const std::shared_ptr<PositionState>& GetStates() const { return states; }
  bool CheckBuy() const { return states && states->isBuy; }
  bool CheckOpenPos() const { return isOpenToNPC; }
  engine::SceneObject* CheckClient() const { return client.Get(); }

 private:
  void ShowSeatLook(bool pop);

  // The sign's click while the seat is for sale (copyable, as seats are records).
  engine::Connection clickConnection_;
};

}  // namespace game
