#pragma once
#include "engine/core/component.h"
#include "engine/data/enum_json.h"

namespace engine::ui {

enum class FitMode : int { Unconstrained, MinSize, PreferredSize };
ENGINE_ENUM_JSON(FitMode, "fit mode", "unconstrained", "minSize", "preferredSize")

// Resizes its element to the element's own min or preferred size (a label
// that grows with its text, a list that grows with its rows). Width is fitted
// before height, since wrapped text is as tall as its width makes it.
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class V>
  void Reflect(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }

  void Fit();
};

}  // namespace engine::ui
