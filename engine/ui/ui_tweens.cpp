/*
 * Builds tweens that animate one field of an interface component. Each shortcut hands Bind a
 * getter and a setter for its field; Bind wraps both so that they look the component up through a
 * handle on every call. The shortcuts only differ in the field they reach and in its type, which T
 * takes from `to`.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// A tween of one value reached through the component; reads and writes go
// through a handle, so a tween outliving its target touches nothing.
template <class C, class T, class Get, class Set>
Tween Bind(C& component, T to, float duration, Get get, Set set) {
  // The lambdas copy this handle, not the reference, because they run long after Bind has
  // returned.
  const Handle<C> handle(&component);
  return Tween::To(
             [handle, get]() -> T {
               C* c = handle.Get();
               // A getter has to return something even when the target is gone; the
               // value-initialised T does no harm, as the setter then writes nothing.
               return c ? get(*c) : T{};
             },
             [handle, set](T value) {
               if (C* c = handle.Get()) set(*c, value);
             },
             to, duration)
      .SetTarget(&component);
}

}  // namespace

Tween DoFade(CanvasGroup& group, float to, float duration) {
  return Bind(
      group, to, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween DoFade(Graphic& graphic, float to, float duration) {
  return Bind(
      graphic, to, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

// Drives all four channels, alpha included, so it writes the same alpha as a DoFade on this
// graphic.
Tween DoColor(Graphic& graphic, glm::vec4 to, float duration) {
  return Bind(
      graphic, to, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, glm::vec4 c) { g.color = c; });
}

Tween DoFillAmount(Image& image, float to, float duration) {
  return Bind(
      image, to, duration, [](Image& i) { return i.fillAmount; }, [](Image& i, float f) { i.fillAmount = f; });
}

Tween DoAnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
  return Bind(
      rect, to, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, glm::vec2 p) { r.anchoredPosition = p; });
}

// Reads and writes x alone, leaving y to whatever else moves it, such as a DoAnchorPosY running at
// the same time.
Tween DoAnchorPosX(RectTransform& rect, float to, float duration) {
  return Bind(
      rect, to, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, float x) { r.anchoredPosition.x = x; });
}

Tween DoAnchorPosY(RectTransform& rect, float to, float duration) {
  return Bind(
      rect, to, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, float y) { r.anchoredPosition.y = y; });
}

Tween DoSizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
  return Bind(
      rect, to, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, glm::vec2 s) { r.sizeDelta = s; });
}

Tween DoPivot(RectTransform& rect, glm::vec2 to, float duration) {
  return Bind(
      rect, to, duration, [](RectTransform& r) { return r.pivot; }, [](RectTransform& r, glm::vec2 p) { r.pivot = p; });
}

}  // namespace engine::ui
