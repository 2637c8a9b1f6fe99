#pragma once
#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for interface elements. Each is bound to its component (it
// dies quietly with it; KillTweensOf(component) finds it) and reads its start
// when it begins. Fades and colours work on any Graphic (images, labels).
Tween DoFade(CanvasGroup& group, float to, float duration);
Tween DoFade(Graphic& graphic, float to, float duration);
Tween DoColor(Graphic& graphic, glm::vec4 to, float duration);
Tween DoFillAmount(Image& image, float to, float duration);
Tween DoAnchorPos(RectTransform& rect, glm::vec2 to, float duration);
Tween DoAnchorPosX(RectTransform& rect, float to, float duration);
Tween DoAnchorPosY(RectTransform& rect, float to, float duration);
Tween DoSizeDelta(RectTransform& rect, glm::vec2 to, float duration);
Tween DoPivot(RectTransform& rect, glm::vec2 to, float duration);

}  // namespace engine::ui
