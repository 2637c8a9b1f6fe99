#pragma once
#include "engine/core/component.h"

namespace engine::ui {

// What the groups above an element allow: the alpha it is drawn with, whether
// its controls respond and whether it takes touches at all.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Fades and locks a subtree. Alphas multiply down nested groups; a group that
// ignores its parents starts afresh.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  // false: the subtree takes no touches
  bool ignoreParentGroups = false;

  template <class V>
  void Reflect(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  // This group's effect on the state inherited from above.
  CanvasGroupState Combine(const CanvasGroupState& inherited) const;
};

// The combined state of the enabled groups on the object and above it.
CanvasGroupState ResolveCanvasGroups(const SceneObject& object);

}  // namespace engine::ui
