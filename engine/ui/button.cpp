/*
 * Pointer clicks and clicks from code both end in Click; a press is disarmed before listeners run.
 */
#include "engine/ui/button.h"

#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Click() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
  const bool armed = PressArmed();
  Disarm();
  if (armed) Click();
}

}  // namespace engine::ui
