#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider_taps.h"

namespace engine {

class Camera;

// Taps on colliders seen through a camera: screen points are pixels with the
// origin at the bottom left, cast from the camera out to its far plane.
Collider* ColliderAtScreenPoint(const Camera& camera, const glm::vec2& screenPoint, int layerMask = kAllLayers,
                                QueryTriggers triggers = QueryTriggers::Include);
bool DeliverTap(const Camera& camera, const glm::vec2& pressPoint, const glm::vec2& releasePoint,
                int layerMask = kAllLayers);

}  // namespace engine
