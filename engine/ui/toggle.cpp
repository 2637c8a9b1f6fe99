/*
 * Flips isOn on a click whose press was armed, and keeps the graphic's enabled state in step with
 * it.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn;
  isOn = on;
  ShowGraphic();
  if (changed && notify) onValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  const bool armed = PressArmed();
  // Spent even when the click is refused, so one press cannot flip the toggle twice.
  Disarm();
  if (armed && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine::ui
