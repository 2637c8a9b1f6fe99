#pragma once
#include <glm/glm.hpp>

#include "engine/ui/ui_frame.h"

namespace engine::ui {

class Graphic;

struct UiHit {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;
  glm::vec2 local{0};  // the point in the hit element's own space
  explicit operator bool() const { return object != nullptr; }
};

// The topmost enabled raycast-target graphic whose rect holds the screen
// point: later canvases and later nodes are on top. Subtrees under a group
// that blocks no raycasts, points outside a mask, and touch surfaces are
// passed through.
UiHit RaycastUi(const UiFrame& frame, glm::vec2 screen);

}  // namespace engine::ui
