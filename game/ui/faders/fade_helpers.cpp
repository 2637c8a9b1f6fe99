/*
 * Builds tweens that bring one property of a UI element or transform to a given value. Each tween
 * reaches its object through a handle, so once the object is gone the getter yields 0 and the
 * setter does nothing. Each also names the object as its target, which lets a caller stop it by
 * that object.
 */
#include "game/ui/faders/fade_helpers.h"

#include "engine/core/scene_object.h"

namespace game::fade {

using engine::Handle;
using engine::Tween;

void SetAlpha(engine::ui::Graphic& g, float alpha) { g.color.a = alpha; }
void SetAlpha(engine::ui::CanvasGroup& g, float alpha) { g.alpha = alpha; }

Tween FadeTo(engine::ui::Graphic& g, float alpha, float time) {
  Handle<engine::ui::Graphic> h(&g);
  return Tween::To([h] { return h ? h->color.a : 0.0f; }, [h](float a) { if (h) h->color.a = a; }, alpha, time)
      .SetTarget(&g);
}

Tween FadeTo(engine::ui::CanvasGroup& g, float alpha, float time) {
  Handle<engine::ui::CanvasGroup> h(&g);
  return Tween::To([h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h->alpha = a; }, alpha, time)
      .SetTarget(&g);
}

Tween FillTo(engine::ui::Image& image, float amount, float time) {
  Handle<engine::ui::Image> h(&image);
  return Tween::To([h] { return h ? h->fillAmount : 0.0f; }, [h](float f) { if (h) h->fillAmount = f; }, amount, time)
      .SetTarget(&image);
}

// Only x is written, so this can run beside AnchorYTo on the same rect. Both have the rect as
// target, so killing by rect stops the two together.
Tween AnchorXTo(engine::ui::RectTransform& rect, float x, float time) {
  Handle<engine::ui::RectTransform> h(&rect);
  return Tween::To([h] { return h ? h->anchoredPosition.x : 0.0f; },
                   [h](float v) { if (h) h->anchoredPosition.x = v; }, x, time)
      .SetTarget(&rect);
}

Tween AnchorYTo(engine::ui::RectTransform& rect, float y, float time) {
  Handle<engine::ui::RectTransform> h(&rect);
  return Tween::To([h] { return h ? h->anchoredPosition.y : 0.0f; },
                   [h](float v) { if (h) h->anchoredPosition.y = v; }, y, time)
      .SetTarget(&rect);
}

Tween ScaleTo(engine::Transform& t, float scale, float time) {
  // The handle is to the owning scene object, and the transform is fetched from it on each call.
  Handle<engine::SceneObject> h(&t.Object());
  // One factor serves all three axes: a scale of 0.5 ends at (0.5, 0.5, 0.5).
  return Tween::To([h] { return h ? h->GetTransform().LocalScale() : glm::vec3(0); },
                   [h](glm::vec3 s) { if (h) h->GetTransform().SetLocalScale(s); }, glm::vec3(scale), time)
      .SetTarget(t);
}

}  // namespace game::fade
