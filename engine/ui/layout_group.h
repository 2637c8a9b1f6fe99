#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/layout_source.h"
#include "engine/ui/rect.h"

namespace engine::ui {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  template <class V>
  void Reflect(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }
};

// Places its active children in a row or a column, from the top left,
// spacing them out; optionally sizes them from their min/preferred/flexible
// sizes (childControl…) and hands spare room to flexible children
// (childForceExpand… makes every child at least 1 flexible). The children's
// anchors are set to the top left; their pivots are kept. The interface
// system arranges groups top-down each frame, before placing rects.
class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
 public:
  Padding padding;
  float spacing = 0;
  Alignment childAlignment = Alignment::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  template <class V>
  void Reflect(V& v) {
    v("padding", padding);
    v("spacing", spacing);
    v("childAlignment", childAlignment);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
  }

  bool IsVertical() const { return vertical_; }
  void ArrangeChildren();
  // The same in this element's rect, already known.
  void ArrangeChildren(const Rect& ownRect);

  float MinSize(Axis axis) const override { return Totals(static_cast<int>(axis)).min; }
  float PreferredSize(Axis axis) const override { return Totals(static_cast<int>(axis)).preferred; }
  float FlexibleSize(Axis axis) const override { return Totals(static_cast<int>(axis)).flexible; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  void GatherChildren(const Rect& ownRect, int axis) const;
  Sizes ChildSizes(const RectTransform& child, int axis, const Rect& ownRect) const;
  Sizes Totals(int axis) const;
  // Totals of the gathered children.
  Sizes Sum(int axis) const;
  float StartOffset(int axis, float contentSize, float available) const;
  float AlignmentOn(int axis) const;
  void ArrangeAlong(int axis, const Rect& ownRect);
  void ArrangeAcross(int axis, const Rect& ownRect);
  static void Place(RectTransform& child, int axis, float position, float size);

  bool vertical_;
  // Scratch lists of the children taking part and their sizes on one axis.
  mutable std::vector<RectTransform*> children_;
  mutable std::vector<Sizes> sizes_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine::ui
