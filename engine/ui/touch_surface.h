#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine::ui {

// The game's full-screen touch area: it gets exactly the presses that no
// interface element took, and then that press's drags and release (screen
// pixels). It needs no rect or canvas; every enabled one hears the press.
class TouchSurface : public Component {
 public:
  Event<glm::vec2> OnPointerDown;
  Event<glm::vec2> OnDrag;
  Event<glm::vec2> OnPointerUp;

  bool IsPressed() const { return pressed_; }

 private:
  friend class PointerRouter;
  bool pressed_ = false;
};

}  // namespace engine::ui
