#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable {
 public:
  Event<> onClick;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
  }

  // A click from code (tests, keyboard shortcuts); ignored unless interactable.
  void Click();
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace engine::ui
