#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// One shown object of a canvas, with what its ancestors make of it.
struct UiNode {
  SceneObject* object = nullptr;
  RectTransform* rectTransform = nullptr;  // null for a plain object inside a canvas
  Rect rect;                               // its rect as placed this frame
  glm::mat4 world{1};                      // into the canvas's space
  CanvasGroupState group;
  glm::vec4 clip{0, 0, -1, -1};  // screen pixels (x, y, width, height); width < 0: none
  uint32_t firstGraphic = 0;     // its enabled graphics: [firstGraphic, endGraphic) of the pass
  uint32_t endGraphic = 0;
  bool touchSurface = false;  // an enabled TouchSurface is on it
};

struct UiCanvasPass {
  Canvas* canvas = nullptr;
  const Camera* camera = nullptr;  // world space only; null there: cannot be shown
  std::vector<UiNode> nodes;       // drawing order: parents before children, siblings in order
  std::vector<Graphic*> graphics;
  bool Shown() const;
};

// A snapshot of every shown canvas for one frame's routing or drawing, in
// drawing order (world-space canvases, then screen-space ones, each by
// sortingOrder). Holds plain pointers: use it at once, never across frames.
struct UiFrame {
  std::vector<UiCanvasPass> canvases;
};

// Arranges layout groups and size fitters, places every rect (top-down) and
// lists the shown objects.
void BuildUiFrame(UiFrame& frame);

bool ClipContains(const glm::vec4& clip, glm::vec2 point);

}  // namespace engine::ui
