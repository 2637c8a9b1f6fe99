#pragma once
#include <glm/glm.hpp>

#include "engine/render/render_settings.h"
#include "engine/tween/tween.h"

namespace engine {

// Tweens of a level's look at run time. Each is bound to the settings
// component: KillTweensOf(&settings) ends it, and it dies quietly when the
// settings go with their scene. The start is read when the tween begins.

// Any number or colour field of the settings, e.g. &RenderSettings::fogEnd.
Tween TweenRenderSetting(RenderSettings& settings, float RenderSettings::*field, float to, float seconds);
Tween TweenRenderSetting(RenderSettings& settings, glm::vec4 RenderSettings::*field, glm::vec4 to, float seconds);

Tween TweenFogStart(RenderSettings& settings, float to, float seconds);
Tween TweenFogEnd(RenderSettings& settings, float to, float seconds);
Tween TweenFogDensity(RenderSettings& settings, float to, float seconds);
Tween TweenFogColor(RenderSettings& settings, glm::vec4 to, float seconds);
Tween TweenSkyTop(RenderSettings& settings, glm::vec4 to, float seconds);
Tween TweenSkyHorizon(RenderSettings& settings, glm::vec4 to, float seconds);
Tween TweenSkyBottom(RenderSettings& settings, glm::vec4 to, float seconds);
Tween TweenSkyColor(RenderSettings& settings, glm::vec4 to, float seconds);
Tween TweenAmbientColor(RenderSettings& settings, glm::vec4 to, float seconds);

}  // namespace engine
