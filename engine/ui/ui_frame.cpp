#include "engine/ui/ui_frame.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_canvas_pass.h"

namespace engine::ui {
namespace {

bool DrawnBefore(const Canvas* a, const Canvas* b) {
  if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
  return a->sortingOrder < b->sortingOrder;
}

std::vector<Canvas*> RootCanvasesInDrawingOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::EnabledCanvases())
    if (c->IsRoot() && c->IsActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), DrawnBefore);
  return canvases;
}

}  // namespace

bool UiFrameCache::CanvasListCurrent() const {
  if (listStale_ || listVersion_ != Canvas::RegistryVersion()) return false;
  // A changed sort key may change the order among equal keys too: any change re-sorts.
  for (const UiCanvasPass& pass : frame_.canvases)
    if (pass.canvas->IsWorldSpace() != pass.worldSpace || pass.canvas->sortingOrder != pass.sortingOrder) return false;
  return true;
}

void UiFrameCache::RefreshCanvasList() {
  if (CanvasListCurrent()) return;
  std::unordered_map<const Canvas*, UiCanvasPass> kept;
  for (UiCanvasPass& pass : frame_.canvases)
    if (pass.handle.Get() == pass.canvas) kept.emplace(pass.canvas, std::move(pass));
  const std::vector<Canvas*> canvases = RootCanvasesInDrawingOrder();
  frame_.canvases.clear();
  frame_.canvases.reserve(canvases.size());
  passOfRoot_.clear();
  for (Canvas* canvas : canvases) {
    auto it = kept.find(canvas);
    UiCanvasPass& pass = frame_.canvases.emplace_back();
    if (it != kept.end()) pass = std::move(it->second);
    pass.canvas = canvas;
    pass.handle = canvas;
    pass.worldSpace = canvas->IsWorldSpace();
    pass.sortingOrder = canvas->sortingOrder;
    passOfRoot_[&canvas->Object()] = frame_.canvases.size() - 1;
  }
  listVersion_ = Canvas::RegistryVersion();
  listStale_ = false;
}

void UiFrameCache::Place(bool worldSpaceToo) {
  RefreshCanvasList();
  for (UiCanvasPass& pass : frame_.canvases) {
    const bool rebuilt = pass.stale;
    if (rebuilt) BuildPassTree(pass);
    if (worldSpaceToo || rebuilt || !pass.worldSpace) PlacePass(pass);
  }
}

void UiFrameCache::Place() { Place(false); }

const UiFrame& UiFrameCache::Complete() {
  Place(true);
  for (UiCanvasPass& pass : frame_.canvases) CompletePass(pass);
  return frame_;
}

void UiFrameCache::MarkCanvasesAbove(const SceneObject& object) {
  if (passOfRoot_.empty()) return;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    auto it = passOfRoot_.find(&t->Object());
    if (it != passOfRoot_.end()) frame_.canvases[it->second].stale = true;
  }
}

void UiFrameCache::MarkCanvasesWithin(const SceneObject& object) {
  if (passOfRoot_.empty()) return;
  std::vector<const Transform*> stack{&object.GetTransform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    auto it = passOfRoot_.find(&t->Object());
    if (it != passOfRoot_.end()) frame_.canvases[it->second].stale = true;
    for (const Transform* child : t->Children()) stack.push_back(child);
  }
}

void UiFrameCache::OnHierarchyChanged(const SceneObject& object, HierarchyChange change) {
  switch (change) {
    case HierarchyChange::Moved:
      // A canvas may have become, or stopped being, the root of its tree.
      listStale_ = true;
      MarkCanvasesAbove(object);
      break;
    case HierarchyChange::Destroying:
      // A destroyed object leaves the frame at once, with every canvas below it.
      MarkCanvasesAbove(object);
      MarkCanvasesWithin(object);
      break;
    case HierarchyChange::Activation:
    case HierarchyChange::Components: MarkCanvasesAbove(object); break;
  }
}

void UiFrameCache::OnObjectDestroyed(const SceneObject& object) { MarkCanvasesAbove(object); }

}  // namespace engine::ui
