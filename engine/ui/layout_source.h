#pragma once
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A component with an opinion on its element's size in a layout group. A
// negative value has no opinion. Where several speak, the highest priority
// wins, and among equals the largest value.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinSize(Axis) const { return -1; }
  virtual float PreferredSize(Axis) const { return -1; }
  virtual float FlexibleSize(Axis) const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine::ui
