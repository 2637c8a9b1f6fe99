/*
 * Holds layout sizes set on the component and answers them per axis through the ILayoutElement
 * interface. The getters return the fields unchanged, negatives included, so a reader must treat a
 * negative as unset.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/ui/layout_source.h"

namespace engine::ui {

// Overrides the sizes a layout group sees for this element (negative: no
// override), or takes it out of layout altogether.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  // Unset sizes start at -1 rather than 0, because 0 is itself a valid override.
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  int layoutPriority = 1;

  template <class V>
  void Reflect(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
    v("layoutPriority", layoutPriority);
  }

  // Any axis other than Horizontal gets the height.
  float MinSize(Axis a) const override { return a == Axis::Horizontal ? minWidth : minHeight; }
  float PreferredSize(Axis a) const override { return a == Axis::Horizontal ? preferredWidth : preferredHeight; }
  float FlexibleSize(Axis a) const override { return a == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace engine::ui
