/*
 * Builds tweens that move one field of a RenderSettings to a target value over a number of
 * seconds. The public functions all end in TweenField, which takes the field as a member pointer,
 * so one template serves both numbers and colours.
 */
#include "engine/render/render_settings_tweens.h"

#include "engine/core/handle.h"

namespace engine {

namespace {

// Reads and writes go through a handle: the tween system drops a tween whose
// target is gone, and the handle keeps a stray call harmless all the same.
template <class T>
Tween TweenField(RenderSettings& settings, T RenderSettings::*field, T to, float seconds) {
  // The lambdas copy this handle and the member pointer, so they hold no reference to the
  // parameters once this call has returned.
  const Handle<RenderSettings> target(&settings);
  return Tween::To([target, field] { return target ? target.Get()->*field : T{}; },
                   [target, field](T value) {
                     // The handle is resolved on each write, so a value that arrives after the
                     // settings are gone is dropped.
                     if (RenderSettings* s = target.Get()) s->*field = value;
                   },
                   to, seconds)
      .SetTarget(&settings);
}

}  // namespace

// Only float and glm::vec4 fields have an overload; a pointer to a bool or enum field converts to
// neither and does not compile.
Tween TweenRenderSetting(RenderSettings& settings, float RenderSettings::*field, float to, float seconds) {
  return TweenField(settings, field, to, seconds);
}

Tween TweenRenderSetting(RenderSettings& settings, glm::vec4 RenderSettings::*field, glm::vec4 to, float seconds) {
  return TweenField(settings, field, to, seconds);
}

// The named forms differ only in the field they pass: TweenFogEnd(s, 50, 2) takes fogEnd from its
// current value, 200 by default, to 50 in two seconds.
Tween TweenFogStart(RenderSettings& s, float to, float seconds) {
  return TweenField(s, &RenderSettings::fogStart, to, seconds);
}
Tween TweenFogEnd(RenderSettings& s, float to, float seconds) {
  return TweenField(s, &RenderSettings::fogEnd, to, seconds);
}
Tween TweenFogDensity(RenderSettings& s, float to, float seconds) {
  return TweenField(s, &RenderSettings::fogDensity, to, seconds);
}
Tween TweenFogColor(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::fogColor, to, seconds);
}
Tween TweenSkyTop(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::skyTop, to, seconds);
}
Tween TweenSkyHorizon(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::skyHorizon, to, seconds);
}
Tween TweenSkyBottom(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::skyBottom, to, seconds);
}
Tween TweenSkyColor(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::skyColor, to, seconds);
}
Tween TweenAmbientColor(RenderSettings& s, glm::vec4 to, float seconds) {
  return TweenField(s, &RenderSettings::ambientColor, to, seconds);
}

}  // namespace engine
