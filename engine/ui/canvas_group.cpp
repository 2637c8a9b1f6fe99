#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/component_types.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

CanvasGroupState CanvasGroup::Combine(const CanvasGroupState& inherited) const {
  const float own = std::clamp(alpha, 0.0f, 1.0f);
  if (ignoreParentGroups) return {own, interactable, blocksRaycasts};
  return {inherited.alpha * own, inherited.interactable && interactable, inherited.blocksRaycasts && blocksRaycasts};
}

CanvasGroupState ResolveCanvasGroups(const SceneObject& object) {
  // Products and conjunctions do not depend on order, so gather bottom-up and
  // stop at the first group that ignores its parents.
  CanvasGroupState state;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const CanvasGroup* g : t->Object().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && g->interactable;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) return state;
    }
  }
  return state;
}

}  // namespace engine::ui
