#pragma once
#include "engine/ui/rect_transform.h"

namespace engine::ui {

struct LayoutSizes {
  float min = 0;
  float preferred = 0;  // never below min
  float flexible = 0;
};

// The sizes layout groups work with, gathered from the element's enabled
// ILayoutElement components in one pass; all default to 0.
LayoutSizes GetLayoutSizes(const RectTransform& rect, Axis axis);
inline float LayoutMinSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).min; }
inline float LayoutPreferredSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).preferred; }
inline float LayoutFlexibleSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).flexible; }
// Inactive children and those marked ignoreLayout take no part.
bool TakesPartInLayout(const RectTransform& rect);
// The RectTransform of the object when it takes part in layout, else null.
RectTransform* LayoutChild(const SceneObject& object);

}  // namespace engine::ui
