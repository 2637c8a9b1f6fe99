#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"
#include "game/player/i_interactable.h"

namespace game {

// The purchase sign of a seat: a world sign with its price and a collider on
// the interactable layer. A tap raises Click once; a finger kept on the sign
// does not buy again until it is lifted.
class SlotBuying : public ImprovedBehaviour, public IInteractable {
 public:
  engine::Handle<engine::ui::Text> textPrice;
  engine::Event<> Click;

  template <class V>
  void Reflect(V& v) {
    v("textPrice", textPrice);
  }

  void SetPrice(int price);
  // Shows or hides the sign object.
  void SetState(bool state);

  bool CanBeInteracted() const override { return canBeInteracted_; }
  void SetCanBeInteracted(bool value) override { canBeInteracted_ = value; }
  void Interact() override;
  void StopInteraction() override { pressed_ = false; }

 private:
  bool canBeInteracted_ = true;
  bool pressed_ = false;  // this touch already clicked
};

}  // namespace game
