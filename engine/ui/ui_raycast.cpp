/*
 * Finds the graphic under a screen point by walking the frame backwards, so what is drawn last is
 * tested first. Cheap node checks come before the ray is intersected with the node's plane, and
 * the first hit ends the search.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {
namespace {

bool TakesRaycasts(const UiNode& node, glm::vec2 screen) {
  return node.rectTransform && !node.touchSurface && node.group.blocksRaycasts && ClipContains(node.clip, screen);
}

// With several raycast targets on one node, the first in the pass's order wins; null when none is
// one.
Graphic* TargetGraphic(const UiCanvasPass& pass, const UiNode& node) {
  for (uint32_t i = node.firstGraphic; i < node.endGraphic; ++i)
    if (pass.graphics[i]->raycastTarget) return pass.graphics[i];
  return nullptr;
}

}  // namespace

UiHit RaycastUi(const UiFrame& frame, glm::vec2 screen) {
  for (auto pass = frame.canvases.rbegin(); pass != frame.canvases.rend(); ++pass) {
    Ray ray;
    if (!pass->Shown() || !PointerRay(*pass->canvas, screen, ray)) continue;
    const bool worldSpace = pass->canvas->IsWorldSpace();
    for (auto node = pass->nodes.rbegin(); node != pass->nodes.rend(); ++node) {
      if (!TakesRaycasts(*node, screen)) continue;
      Graphic* graphic = TargetGraphic(*pass, *node);
      glm::vec2 local{0};
      if (graphic && PlaneHit(node->world, ray, worldSpace, local) && node->rect.Contains(local))
        return {node->object, graphic, local};
    }
  }
  // An empty hit has a null object and so converts to false.
  return {};
}

}  // namespace engine::ui
