/*
 * Turns screen points into rays through a camera and passes them to the collider ray functions,
 * searching the host of the camera's own object no further than the camera's farClip.
 */
#include "engine/ui/screen_taps.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace engine {

Collider* ColliderAtScreenPoint(const Camera& camera, const glm::vec2& screenPoint, int layerMask,
                                QueryTriggers triggers) {
  return ColliderAlongRay(camera.Object().GetHost(), camera.ScreenPointToRay(screenPoint), camera.farClip, layerMask,
                          triggers);
}

bool DeliverTap(const Camera& camera, const glm::vec2& pressPoint, const glm::vec2& releasePoint, int layerMask) {
  // Press and release get separate rays, both built from the camera as it stands now.
  return DeliverTap(camera.Object().GetHost(), camera.ScreenPointToRay(pressPoint),
                    camera.ScreenPointToRay(releasePoint), camera.farClip, layerMask);
}

}  // namespace engine
