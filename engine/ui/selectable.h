#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

// Tints of a control's target graphic per state, multiplied by its colour.
struct ColorBlock {
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  template <class V>
  void Reflect(V& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
  }
};

// Base of the controls: an interactable flag (also switched off by canvas
// groups above), pressed and hovered state from routed pointer events, and a
// colour tint of the target graphic (the Graphic on the same object when none
// is set).
class Selectable : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  ColorBlock colors;

  template <class V>
  void Reflect(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("colors", colors);
  }

  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  Graphic* TargetGraphic() const;
  void SetInteractable(bool value);

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 protected:
  void OnEnable() override { UpdateTint(); }
  void OnDisable() override;
  void OnLateUpdate() override { UpdateTint(); }
  void UpdateTint();
  // The press began while the control was interactable (a click needs that).
  bool PressArmed() const { return armed_; }
  void Disarm() { armed_ = false; }

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  bool armed_ = false;
};

}  // namespace engine::ui
