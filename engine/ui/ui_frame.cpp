#include "engine/ui/ui_frame.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_canvas_pass.h"

namespace engine::ui {
namespace {

// World-space canvases first, then by sortingOrder; canvases with equal keys
// keep the order they were enabled in (`index`, below 2^31).
uint64_t DrawingKey(const Canvas& c, size_t index) {
  const uint64_t space = c.IsWorldSpace() ? 0 : 1;
  const uint64_t order = static_cast<uint32_t>(c.sortingOrder) ^ 0x80000000u;  // signed order, unsigned
  return (space << 63) | (order << 31) | index;
}

std::vector<Canvas*> RootCanvasesInDrawingOrder() {
  std::vector<std::pair<uint64_t, Canvas*>> keyed;
  for (Canvas* c : Canvas::EnabledCanvases())
    if (c->IsRoot() && c->IsActiveAndEnabled()) keyed.emplace_back(DrawingKey(*c, keyed.size()), c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> canvases;
  canvases.reserve(keyed.size());
  for (const auto& k : keyed) canvases.push_back(k.second);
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
  // The passes of canvases that still exist, by address: thousands of them
  // (a label on every lying dish) are found again without a map's nodes.
  std::vector<std::pair<const Canvas*, size_t>> kept;
  kept.reserve(frame_.canvases.size());
  for (size_t i = 0; i < frame_.canvases.size(); ++i) {
    const UiCanvasPass& pass = frame_.canvases[i];
    if (pass.handle.Get() == pass.canvas) kept.emplace_back(pass.canvas, i);
  }
  std::sort(kept.begin(), kept.end());
  const std::vector<Canvas*> canvases = RootCanvasesInDrawingOrder();
  std::vector<UiCanvasPass> passes;
  passes.reserve(canvases.size());
  rootPasses_.clear();
  rootPasses_.reserve(canvases.size());
  for (Canvas* canvas : canvases) {
    const auto it = std::lower_bound(kept.begin(), kept.end(), std::pair<const Canvas*, size_t>(canvas, 0));
    UiCanvasPass& pass = it != kept.end() && it->first == canvas
                             ? passes.emplace_back(std::move(frame_.canvases[it->second]))
                             : passes.emplace_back();
    pass.canvas = canvas;
    pass.handle = canvas;
    pass.worldSpace = canvas->IsWorldSpace();
    pass.sortingOrder = canvas->sortingOrder;
    rootPasses_.emplace_back(&canvas->Object(), passes.size() - 1);
  }
  std::sort(rootPasses_.begin(), rootPasses_.end());
  frame_.canvases.swap(passes);
  listVersion_ = Canvas::RegistryVersion();
  listStale_ = false;
}

UiCanvasPass* UiFrameCache::PassOfRoot(const SceneObject& object) {
  const auto it =
      std::lower_bound(rootPasses_.begin(), rootPasses_.end(), std::pair<const SceneObject*, size_t>(&object, 0));
  return it != rootPasses_.end() && it->first == &object ? &frame_.canvases[it->second] : nullptr;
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
  if (rootPasses_.empty()) return;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (UiCanvasPass* pass = PassOfRoot(t->Object())) pass->stale = true;
}

void UiFrameCache::MarkCanvasesWithin(const SceneObject& object) {
  if (rootPasses_.empty()) return;
  std::vector<const Transform*> stack{&object.GetTransform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (UiCanvasPass* pass = PassOfRoot(t->Object())) pass->stale = true;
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
