#pragma once
#include "engine/core/component.h"

namespace engine::ui {

// Clips its subtree's drawing and touches to its rect's screen bounds (the
// bounding box when the rect is rotated).
class RectMask : public Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace engine::ui
