/*
 * Measures and places the children of a row or column, one axis at a time. Each pass gathers the
 * children taking part and their sizes into two parallel scratch lists, which the summing and
 * arranging steps then read, so gathering has to come first. The axis the group runs along shares
 * its length out among the children, while the other fits each child on its own. Size queries use
 * the same gathering and summing without moving anything.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/component_types.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis,
                                                                                   const Rect& ownRect) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  Sizes s;
  if (control) {
    const LayoutSizes l = GetLayoutSizes(child, static_cast<Axis>(axis));
    s = {l.min, l.preferred, l.flexible};
  } else {
    // An uncontrolled child has one fixed size, worked out from its anchors and sizeDelta, so it
    // never shrinks between preferred and min.
    s.min = s.preferred = child.RectWithin(ownRect).Size()[axis];
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::GatherChildren(const Rect& ownRect, int axis) const {
  children_.clear();
  sizes_.clear();
  for (Transform* child : GetTransform().Children()) {
    RectTransform* rt = LayoutChild(child->Object());
    if (!rt) continue;
    children_.push_back(rt);
    sizes_.push_back(ChildSizes(*rt, axis, ownRect));
  }
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Sum(int axis) const {
  const float pad = padding.Along(axis);
  const bool along = (axis == 1) == vertical_;
  Sizes t{pad, pad, 0};
  for (const Sizes& s : sizes_) {
    if (along) {
      t.min += s.min + spacing;
      t.preferred += std::max(s.min, s.preferred) + spacing;
      t.flexible += s.flexible;
    } else {
      t.min = std::max(t.min, s.min + pad);
      t.preferred = std::max(t.preferred, std::max(s.min, s.preferred) + pad);
      t.flexible = std::max(t.flexible, s.flexible);
    }
  }
  // The loop added one gap per child, one too many. With padding 20, spacing 10 and two children
  // of min 50, 20 + 60 + 60 - 10 gives 130.
  if (along && !sizes_.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  const RectTransform* own = GetComponent<RectTransform>();
  GatherChildren(own ? own->rect() : Rect{}, axis);
  return Sum(axis);
}

float HorizontalOrVerticalLayoutGroup::AlignmentOn(int axis) const {
  // Rows are measured from the left, columns from the top.
  return axis == 0 ? HorizontalFactor(childAlignment) : 1.0f - VerticalFactor(childAlignment);
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float contentSize, float available) const {
  // Negative when the content overflows; an alignment factor above 0 then shifts the start back
  // before the padding.
  const float surplus = available - (contentSize + padding.Along(axis));
  return padding.Start(axis) + surplus * AlignmentOn(axis);
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
  // Anchored at the parent's top-left corner; x grows right, y grows down.
  child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.sizeDelta[axis] = size;
  // The pivot is what gets positioned: at position 10, size 40 and pivot.y 0.5, y becomes -10 - 20
  // = -30.
  child.anchoredPosition[axis] =
      axis == 0 ? position + size * child.pivot.x : -position - size * (1.0f - child.pivot.y);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis, const Rect& ownRect) {
  const float size = ownRect.Size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const Sizes total = Sum(axis);
  float position = padding.Start(axis);
  float perFlexible = 0;
  // Spare room goes to the flexible children or, with none, moves the whole run by the alignment.
  // At size 300, preferred 200 and flexible 2, each flexible unit gets 50.
  if (const float surplus = size - total.preferred; surplus > 0) {
    if (total.flexible == 0)
      position = StartOffset(axis, total.preferred - padding.Along(axis), size);
    else
      perFlexible = surplus / total.flexible;
  }
  // At 0 the children get their min, at 1 their preferred size: 150 between totals of 100 and 200
  // gives 0.5. Below the min total it stays 0 and the children overflow. Equal totals would divide
  // by zero.
  const float lerp =
      total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    const Sizes& s = sizes_[i];
    const float cell = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    if (control) {
      Place(*children_[i], axis, position, cell);
    } else {
      // Uncontrolled: min and preferred are the child's own size.
      Place(*children_[i], axis, position + (cell - s.min) * AlignmentOn(axis), s.min);
    }
    position += cell + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(int axis, const Rect& ownRect) {
  const float size = ownRect.Size()[axis];
  const float inner = size - padding.Along(axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  for (size_t i = 0; i < children_.size(); ++i) {
    const Sizes& s = sizes_[i];
    // A flexible child fills the inner length and others stop at preferred, yet min wins even over
    // inner. Size 100 with padding 20 cuts a preferred 120 to 80.
    const float room = std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
    const float start = StartOffset(axis, room, size);
    if (control) {
      Place(*children_[i], axis, start, room);
    } else {
      Place(*children_[i], axis, start + (room - s.min) * AlignmentOn(axis), s.min);
    }
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
  if (const RectTransform* own = GetComponent<RectTransform>()) ArrangeChildren(own->rect());
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const Rect& ownRect) {
  // Widths first: a child's width decides how tall its wrapped text is.
  for (int axis = 0; axis < 2; ++axis) {
    // The lists hold one axis only, and heights must be read after the widths are placed.
    GatherChildren(ownRect, axis);
    if ((axis == 1) == vertical_)
      ArrangeAlong(axis, ownRect);
    else
      ArrangeAcross(axis, ownRect);
  }
}

}  // namespace engine::ui
