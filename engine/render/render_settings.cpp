/*
 * Limits the render scale to its range and picks the settings in force for the current host.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/core/host.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderSettings);

float RenderSettings::ClampedRenderScale() const {
  // Negated because comparisons with NaN are false; 0.3 also gives 0.5.
  if (!(renderScale > 0.5f)) return 0.5f;  // NaN too
  return std::min(renderScale, 1.0f);
}

RenderSettings* RenderSettings::Active() {
  Host* host = Host::CurrentOrNull();
  if (!host) return nullptr;
  RenderSettings* last = nullptr;
  // No early exit, so a later enabled one replaces an earlier.
  for (RenderSettings* s : host->FindObjectsOfType<RenderSettings>())
    if (s->Enabled()) last = s;
  return last;
}

}  // namespace engine
