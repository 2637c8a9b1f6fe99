#pragma once
#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEvent {
  glm::vec2 position{0};       // screen pixels, origin bottom-left
  glm::vec2 delta{0};          // since the previous event of this press or hover
  glm::vec2 pressPosition{0};  // where the current press began
};

// Implemented by components that take routed pointer events. The interface
// system sends them to the first handler found from the topmost touched
// element up through its parents. The handler pressed keeps the pointer until
// release: it gets every drag and the release, and a click only when the
// release is over it too.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

}  // namespace engine::ui
