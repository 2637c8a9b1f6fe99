/*
 * Shows a seat's price and turns a touch into one purchase event.
 */
#include "game/restaurants/slot_buying.h"

#include "engine/scene/component_types.h"
#include "game/economy/large_numbers_formater.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SlotBuying);

void SlotBuying::SetPrice(int price) {
  if (engine::ui::Text* label = textPrice.Get()) label->text = LargeNumbersFormater::FormatNumber(price, "N0", "N2");
}

void SlotBuying::SetState(bool state) { Object().SetActive(state); }

void SlotBuying::Interact() {
  if (pressed_) return;
  // Set before raising, so a handler that calls Interact again cannot raise a second click.
  pressed_ = true;
  Click.Raise();
}

}  // namespace game
