#pragma once
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/core/improved_behaviour.h"

namespace game {

// A short message that fades in and out (no room left, not enough coins).
// While one is showing, further requests are dropped, so a held finger does
// not keep the message on screen.
class OutOfSpaceUI : public ImprovedBehaviour {
 public:
  static constexpr float FadeInTime = 0.1f;
  static constexpr float FadeOutTime = 0.5f;

  engine::Handle<engine::ui::CanvasGroup> outOfSpaceui;
  bool isShowed = false;

  template <class V>
  void Reflect(V& v) {
    v("outOfSpaceui", outOfSpaceui);
  }

  void Show();
  bool IsShowed() const { return isShowed; }

 private:
  void Reset();
};

}  // namespace game
