/*
 * Turns a press of the button on the same object into an event.
 */
#include "game/ui/buy_button.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyButton);

void BuyButton::Init() {
  if (bound_) return;
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) {
    engine::Log::Warning("UI: BuyButton has no Button on its object", Name());
    return;
  }
  button->onClick.Subscribe(this, [this] { BuyCrate(); });
  // Set only after a successful subscription, so a call that found no Button can be repeated
  // later.
  bound_ = true;
}

void BuyButton::BuyCrate() { OnBuyingCrate.Raise(); }

}  // namespace game
