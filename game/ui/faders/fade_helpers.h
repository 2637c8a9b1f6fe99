#pragma once
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace game::fade {

// Alpha set at once (the immediate show and hide of the faders).
inline void SetAlpha(engine::ui::Graphic& g, float alpha) { g.color.a = alpha; }
inline void SetAlpha(engine::ui::CanvasGroup& g, float alpha) { g.alpha = alpha; }

}  // namespace game::fade
