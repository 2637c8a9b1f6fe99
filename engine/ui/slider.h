#pragma once
#include "engine/core/event.h"
#include "engine/data/enum_json.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_JSON(SliderDirection, "slider direction", "leftToRight", "rightToLeft", "bottomToTop", "topToBottom")

// A value between min and max set by pressing or dragging along the slider.
// The fill rect's anchors stretch from the start to the value; the handle's
// anchors sit at the value. The pointer is measured along the handle's parent
// rect (the slide area), else the fill's parent, else the slider's own rect.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Event<float> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("wholeNumbers", wholeNumbers);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
  }

  // Clamped to the range (and rounded for whole numbers); raises
  // onValueChanged when the value changes and notify is set.
  void SetValue(float newValue, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);
  void UpdateVisuals();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  float Clean(float v) const;
  void SetFromPointer(glm::vec2 screen);
  RectTransform* SlideArea() const;
  int AxisIndex() const;
  bool Reversed() const;
};

}  // namespace engine::ui
