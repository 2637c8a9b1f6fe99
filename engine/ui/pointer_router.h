#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/input.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/touch_surface.h"
#include "engine/ui/ui_raycast.h"

namespace engine::ui {

// The pointer's state machine: which handler holds the press, which one is
// hovered, whether the touch surfaces hold it. A press on any interface
// element (a handler or not) never reaches the touch surfaces.
class PointerRouter {
 public:
  // The caller passes a frame built just before, since handlers of earlier
  // events may have changed the interface.
  void Route(const InputEvent& e, const UiFrame& frame);

  bool IsDown() const { return down_; }
  // The component holding the current press (null when none, or the surfaces).
  Component* PressedHandler() const { return pressed_.Get(); }
  Component* HoveredHandler() const { return hovered_.Get(); }

 private:
  void Down(glm::vec2 p, const UiFrame& frame);
  void Move(glm::vec2 p, const UiFrame& frame);
  void Up(glm::vec2 p, const UiFrame& frame);
  // Ends the press; the handler gets a click when the release is over it.
  void Release(glm::vec2 p, Component* over);
  void Hover(Component* handler, glm::vec2 p);
  void ReleaseSurfaces(glm::vec2 p);
  PointerEvent MakeEvent(glm::vec2 p) const { return {p, p - last_, pressPosition_}; }

  bool down_ = false;
  Handle<Component> pressed_;
  Handle<Component> hovered_;
  std::vector<Handle<TouchSurface>> surfaces_;
  glm::vec2 pressPosition_{0};
  glm::vec2 last_{0};
};

// The first enabled pointer handler on the object or above it.
Component* FindPointerHandler(SceneObject* object);

}  // namespace engine::ui
