/*
 * Resizes an element to its own minimum or preferred size, one axis at a time, leaving
 * unconstrained axes alone.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/scene/component_types.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    const Axis a = static_cast<Axis>(axis);
    if (modes[axis] == FitMode::Unconstrained) continue;
    // Measured inside the loop, so the height is asked for only after any new width is set.
    const LayoutSizes sizes = GetLayoutSizes(*rt, a);
    rt->SetSizeWithCurrentAnchors(a, modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
  }
}

}  // namespace engine::ui
