#include "engine/ui/ui_frame.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_canvas_pass.h"

namespace engine::ui {
namespace {

// World-space canvases first, then by sortingOrder; canvases with equal keys
// keep the order they were enabled in.
int64_t DrawingKey(const Canvas& c) {
  return (c.IsWorldSpace() ? 0 : int64_t{1} << 32) + (int64_t{c.sortingOrder} + (int64_t{1} << 31));
}

// A stable sort by key in one pass: thousands of canvases (a label on every
// lying dish) share a handful of keys.
std::vector<Canvas*> RootCanvasesInDrawingOrder() {
  std::vector<Canvas*> roots;
  std::vector<int64_t> keys;
  std::vector<int64_t> distinct;
  for (Canvas* c : Canvas::EnabledCanvases()) {
    if (!c->IsRoot() || !c->IsActiveAndEnabled()) continue;
    roots.push_back(c);
    keys.push_back(DrawingKey(*c));
    if (std::find(distinct.begin(), distinct.end(), keys.back()) == distinct.end()) distinct.push_back(keys.back());
  }
  std::sort(distinct.begin(), distinct.end());
  std::vector<size_t> start(distinct.size() + 1, 0);
  std::vector<size_t> bucket(roots.size());
  size_t last = 0;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (distinct[last] != keys[i])
      last = std::lower_bound(distinct.begin(), distinct.end(), keys[i]) - distinct.begin();
    bucket[i] = last;
    ++start[last + 1];
  }
  for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<Canvas*> ordered(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) ordered[start[bucket[i]]++] = roots[i];
  return ordered;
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
  const std::vector<Canvas*> canvases = RootCanvasesInDrawingOrder();
  std::vector<UiCanvasPass> passes;
  passes.reserve(canvases.size());
  for (Canvas* canvas : canvases) {
    // A canvas still shown keeps its pass, found where this cache last put it.
    UiCanvasPass* old = PassOf(*canvas);
    UiCanvasPass& pass = old ? passes.emplace_back(std::move(*old)) : passes.emplace_back();
    pass.canvas = canvas;
    pass.handle = canvas;
    pass.worldSpace = canvas->IsWorldSpace();
    pass.sortingOrder = canvas->sortingOrder;
  }
  frame_.canvases.swap(passes);
  for (size_t i = 0; i < frame_.canvases.size(); ++i) frame_.canvases[i].canvas->framePass_ = i;
  listVersion_ = Canvas::RegistryVersion();
  listStale_ = false;
}

UiCanvasPass* UiFrameCache::PassOf(const Canvas& canvas) {
  const size_t slot = canvas.framePass_;
  if (slot >= frame_.canvases.size()) return nullptr;
  UiCanvasPass& pass = frame_.canvases[slot];
  return pass.canvas == &canvas && pass.handle.Get() == &canvas ? &pass : nullptr;
}

void UiFrameCache::MarkPassesOn(const SceneObject& object) {
  // Canvases being destroyed count too: their pass must leave the frame at once.
  for (const auto& c : object.Components())
    if (const auto* canvas = dynamic_cast<const Canvas*>(c.get()))
      if (UiCanvasPass* pass = PassOf(*canvas)) pass->stale = true;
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
  if (frame_.canvases.empty()) return;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) MarkPassesOn(t->Object());
}

void UiFrameCache::MarkCanvasesWithin(const SceneObject& object) {
  if (frame_.canvases.empty()) return;
  std::vector<const Transform*> stack{&object.GetTransform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    MarkPassesOn(t->Object());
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
