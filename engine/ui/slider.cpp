/*
 * Maps a pointer position to a slider value and the value back to anchors. Pointer events go
 * through SetFromPointer to a 0 to 1 fraction, then through SetNormalizedValue to SetValue, which
 * cleans, stores, redraws and raises the event in that order. Both directions of the mapping use
 * AxisIndex and Reversed, so the handle stays under the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Slider);

int Slider::AxisIndex() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clean(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN has to be replaced before the clamp, which would let it through.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float newValue, bool notify) {
  const float cleaned = Clean(newValue);
  // Compared after cleaning: with a range of 0 to 1 and value 1, setting 5 cleans to 1 and raises
  // nothing.
  const bool changed = cleaned != value;
  value = cleaned;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  // An inverted range works too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue + (maxValue - minValue) * t, notify); }

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Reversed sliders fill from the far end: at t 0.25 the anchors run from 0.75 to 1.
    fill->anchorMin[axis] = Reversed() ? 1 - t : 0;
    fill->anchorMax[axis] = Reversed() ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get())
    handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed() ? 1 - t : t;
}

RectTransform* Slider::SlideArea() const {
  for (RectTransform* rt : {handleRect.Get(), fillRect.Get()})
    if (rt)
      if (RectTransform* parent = rt->ParentRectTransform()) return parent;
  return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(glm::vec2 screen) {
  RectTransform* area = SlideArea();
  glm::vec2 local{0};
  if (!area || !ScreenToLocalPoint(*area, screen, local)) return;
  const Rect r = area->rect();
  const int axis = AxisIndex();
  const float length = r.Size()[axis];
  if (length <= 0) return;
  // With the area starting at -50 and 200 long, a local position of 0 gives 50 / 200 = 0.25.
  const float t = std::clamp((local[axis] - r.Min()[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsPressed() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnStart() {
  if (minValue > maxValue) Log::Warning("UI: slider minValue is above maxValue; the range is used as given", Name());
  // Assigned directly, so cleaning the starting value raises no onValueChanged.
  value = Clean(value);
  UpdateVisuals();
}

void Slider::OnLateUpdate() {
  Selectable::OnLateUpdate();
  // Repeated here so that direct writes to value, range or direction show without a call to
  // SetValue.
  UpdateVisuals();
}

}  // namespace engine::ui
