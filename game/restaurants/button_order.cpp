/*
 * Turns a press into one ClickButton event; StopInteraction re-arms it for the next.
 */
#include "game/restaurants/button_order.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonOrder);

void ButtonOrder::Interact() {
  if (!canClick_ || pressed_) return;
  pressed_ = true;
  ClickButton.Raise();
}

}  // namespace game
