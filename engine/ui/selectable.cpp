/*
 * Keeps pressed, hovered and armed flags from pointer events and shows them as one tint on the
 * target graphic. Each handler sets its flags first and then calls UpdateTint, which reads them
 * together with the interactable state.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && ResolveCanvasGroups(Object()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  glm::vec4 tint = colors.normalColor;
  // The order is the priority: disabled beats pressed, pressed beats hovered. A held press that
  // has left the control shows normalColor until the pointer returns.
  if (!IsInteractable())
    tint = colors.disabledColor;
  else if (pressed_ && hovered_)
    tint = colors.pressedColor;
  else if (hovered_)
    tint = colors.highlightedColor;
  g->SetTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  armed_ = IsInteractable();
  pressed_ = armed_;
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  // armed_ stays set here, so a later click handler can still read it through PressArmed.
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  UpdateTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  UpdateTint();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = armed_ = false;
  UpdateTint();
}

}  // namespace engine::ui
