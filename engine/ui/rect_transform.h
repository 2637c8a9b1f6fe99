#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;

enum class Axis : int { Horizontal = 0, Vertical = 1 };

// The placement of an interface element inside its parent's rectangle:
// anchors (fractions of the parent rect), a pivot (fraction of its own rect),
// a size relative to the anchors and a position of the pivot relative to the
// anchors. Rotation and scale are the object's Transform's local ones.
//
// The computed pivot position is written into the Transform's local x, y, so
// the Transform's world matrix maps the element into its canvas's space
// (screen pixels for a screen-space canvas, world units for a world-space
// one). A move made on the Transform itself (a tween of the local position)
// is taken over into anchoredPosition at the next placement.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0};

  template <class V>
  void Reflect(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition);
  }

  // This element's rectangle in its own space, the pivot at the origin.
  Rect rect() const;
  glm::vec2 Size() const { return rect().Size(); }
  // The parent's rectangle in the parent's space (empty when there is none).
  Rect ParentRect() const;
  // Where the pivot sits in the parent's space.
  glm::vec2 PivotPositionInParent() const { return PivotPositionWithin(ParentRect()); }
  // The same for a parent rect already known (a top-down walk knows it).
  Rect RectWithin(const Rect& parentRect) const;
  glm::vec2 PivotPositionWithin(const Rect& parentRect) const;

  // Sets sizeDelta so that the rect has this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetAnchorsAndPivot(glm::vec2 min, glm::vec2 max, glm::vec2 newPivot) {
    anchorMin = min, anchorMax = max, pivot = newPivot;
  }
  // Stretches over the whole parent rect.
  void Stretch();

  // Writes the placement into the Transform. The interface system calls it
  // top-down every frame; call ApplyChain() for a current answer in between.
  void ApplyToTransform();
  // The same inside a known parent rect; not for a canvas root.
  void ApplyWithin(const Rect& parentRect) { PlaceWithin(parentRect); }
  // ApplyWithin, answering the rect it placed (RectWithin(parentRect)).
  Rect PlaceWithin(const Rect& parentRect);
  // Applies the placement of every ancestor, root first, then this one, and
  // answers this element's rect.
  Rect ApplyChain();

  // Corners in world space (screen pixels for a screen-space canvas), in the
  // order lower-left, upper-left, upper-right, lower-right. Current: applies
  // the chain first.
  std::array<glm::vec3, 4> WorldCorners();

  RectTransform* ParentRectTransform() const;

 private:
  // What a placement is worked out from. Placing again from the same values
  // (the usual case, every frame) only compares them.
  struct PlacementInputs {
    Rect parentRect;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  PlacementInputs CurrentInputs(const Rect& parentRect) const;

  glm::vec2 written_{0};  // the pivot position last written into the transform
  bool hasWritten_ = false;
  PlacementInputs placedFrom_{};
  Rect placedRect_;
};

}  // namespace engine::ui
