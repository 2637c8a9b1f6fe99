#pragma once
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game::fade {

// Alpha and placement tweens of interface elements, bound to their element so
// they die with it.
void SetAlpha(engine::ui::Graphic& g, float alpha);
void SetAlpha(engine::ui::CanvasGroup& g, float alpha);
engine::Tween FadeTo(engine::ui::Graphic& g, float alpha, float time);
engine::Tween FadeTo(engine::ui::CanvasGroup& g, float alpha, float time);
engine::Tween FillTo(engine::ui::Image& image, float amount, float time);
engine::Tween AnchorXTo(engine::ui::RectTransform& rect, float x, float time);
engine::Tween AnchorYTo(engine::ui::RectTransform& rect, float y, float time);
engine::Tween ScaleTo(engine::Transform& t, float scale, float time);

}  // namespace game::fade
