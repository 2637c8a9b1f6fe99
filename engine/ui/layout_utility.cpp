/*
 * Answers which children a layout group works with and what sizes they ask for. Both come from a
 * single walk over an object's components, with kind bits picking out the relevant ones before a
 * cast.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

// One property where several components speak: the highest priority wins,
// and among equals the largest value; negative values have no say.
struct Vote {
  float value;
  // Low enough that a first offer at an ordinary priority, even a negative one, replaces the
  // starting value.
  int priority = -1000000;
  void Offer(float v, int p) {
    if (v < 0) return;
    if (p > priority) {
      value = v;
      priority = p;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

}  // namespace

LayoutSizes GetLayoutSizes(const RectTransform& rect, Axis axis) {
  Vote min{0}, preferred{0}, flexible{0};
  for (const auto& c : rect.Object().Components()) {
    if (!(UiKindsOf(*c) & kLayoutSourceKind) || !c->Enabled()) continue;
    const auto* source = dynamic_cast<const ILayoutElement*>(c.get());
    const int priority = source->LayoutPriority();
    min.Offer(source->MinSize(axis), priority);
    preferred.Offer(source->PreferredSize(axis), priority);
    flexible.Offer(source->FlexibleSize(axis), priority);
  }
  // A min of 80 with a preferred of 50 answers 80 for both.
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

RectTransform* LayoutChild(const SceneObject& object) {
  if (!object.ActiveSelf()) return nullptr;
  RectTransform* rect = nullptr;
  for (const auto& c : object.Components()) {
    const uint32_t kinds = UiKindsOf(*c);
    // The first RectTransform is kept, but the walk goes on, since a later component may still set
    // ignoreLayout.
    if ((kinds & kRectTransformKind) && !rect) rect = static_cast<RectTransform*>(c.get());
    if ((kinds & kLayoutElementKind) && c->Enabled() && static_cast<const LayoutElement*>(c.get())->ignoreLayout)
      return nullptr;
  }
  return rect;
}

bool TakesPartInLayout(const RectTransform& rect) { return LayoutChild(rect.Object()) != nullptr; }

}  // namespace engine::ui
