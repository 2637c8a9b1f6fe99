#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/host_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class ContentSizeFitter;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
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

// What placing and completing a node needs from its object, found once per
// change of the tree rather than every frame.
struct UiNodeShape {
  int32_t parent = -1;  // index of the parent node; -1 for the canvas root
  ContentSizeFitter* fitter = nullptr;
  HorizontalOrVerticalLayoutGroup* layout = nullptr;
  bool mask = false;
  uint32_t firstGroup = 0;  // its enabled canvas groups: [firstGroup, endGroup) of the pass
  uint32_t endGroup = 0;
};

struct UiCanvasPass {
  Canvas* canvas = nullptr;
  const Camera* camera = nullptr;  // world space only; null there: cannot be shown
  std::vector<UiNode> nodes;       // drawing order: parents before children, siblings in order
  std::vector<Graphic*> graphics;
  bool Shown() const;

  // The cached tree of the canvas; rebuilt when `stale`.
  std::vector<UiNodeShape> shapes;
  std::vector<CanvasGroup*> groups;
  const RectTransform* rootRect = nullptr;  // what the canvas's root rect is read from
  Handle<Canvas> handle;                    // tells a freed canvas from a new one at its address
  bool stale = true;
  bool worldSpace = false;  // the sort keys it was ordered by
  int sortingOrder = 0;
};

// A snapshot of every shown canvas for one frame's routing or drawing, in
// drawing order (world-space canvases, then screen-space ones, each by
// sortingOrder). Holds plain pointers: use it at once, never across frames.
struct UiFrame {
  std::vector<UiCanvasPass> canvases;
};

// Keeps the interface's frame between frames and redoes only what changed:
// the list of canvases when one is enabled, disabled, moved or re-sorted, and
// a canvas's tree when something in it is moved, (de)activated, destroyed or
// gets or loses a component. Placement (layout groups, size fitters, rects
// written into transforms) is redone whenever asked, since designer fields and
// tweens change it without telling anyone.
class UiFrameCache {
 public:
  // Arranges layout groups and size fitters and places every rect (top-down)
  // of the screen-space canvases, and of world-space canvases whose tree has
  // just been built. The other world-space canvases (a label over every lying
  // dish, say) are placed when the frame is completed for drawing or routing.
  void Place();
  // Every canvas placed, then what routing and drawing need: world matrices,
  // groups, clips and cameras.
  const UiFrame& Complete();
  void OnHierarchyChanged(const SceneObject& object, HierarchyChange change);
  void OnObjectDestroyed(const SceneObject& object);

 private:
  void Place(bool worldSpaceToo);
  void RefreshCanvasList();
  bool CanvasListCurrent() const;
  // The pass of a canvas in the current list; null if it has none.
  UiCanvasPass* PassOf(const Canvas& canvas);
  // Marks the passes of the listed canvases on the object stale.
  void MarkPassesOn(const SceneObject& object);
  void MarkCanvasesAbove(const SceneObject& object);
  void MarkCanvasesWithin(const SceneObject& object);

  UiFrame frame_;
  uint64_t listVersion_ = ~0ull;
  bool listStale_ = true;
};

bool ClipContains(const glm::vec4& clip, glm::vec2 point);

}  // namespace engine::ui
