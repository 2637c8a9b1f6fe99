#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// An on/off control: a click flips isOn; the graphic (a check mark) is shown
// only while on.
class Toggle : public Selectable {
 public:
  bool isOn = false;
  Handle<Graphic> graphic;
  Event<bool> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("isOn", isOn);
    v("graphic", graphic);
  }

  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnStart() override { ShowGraphic(); }

 private:
  void ShowGraphic();
};

}  // namespace engine::ui
