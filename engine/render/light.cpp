/*
 * Picks the frame's light by scanning the current host's lights, and gives the way a light shines.
 */
#include "engine/render/light.h"

#include "engine/core/host.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

Light* Light::Main() {
  Host* host = Host::CurrentOrNull();
  if (!host) return nullptr;
  Light* best = nullptr;
  for (Light* light : host->FindObjectsOfType<Light>()) {
    if (!light->Enabled()) continue;
    // Strictly greater, so of equally bright lights the first one found stays.
    if (!best || light->intensity > best->intensity) best = light;
  }
  return best;
}

}  // namespace engine
