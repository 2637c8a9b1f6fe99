#pragma once
#include <glm/glm.hpp>

#include "engine/physics/physics_types.h"

namespace engine {

class Camera;
class Collider;

// Implemented by components that react to being tapped (crates, dishes).
class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  virtual void OnTap() = 0;
};

// The nearest collider under a screen point (pixels, origin bottom left), cast
// from the camera out to its far plane; null when there is none.
Collider* ColliderAtScreenPoint(const Camera& camera, const glm::vec2& screenPoint, int layerMask = kAllLayers,
                                QueryTriggers triggers = QueryTriggers::Include);

// Calls OnTap on the enabled tap handlers of the collider's object, or, when
// it has none, of its body's object. Returns how many ran.
int DeliverTap(Collider& collider);

// A tap is a press and a release over the same collider. Returns true when
// one was delivered to at least one handler.
bool DeliverTap(const Camera& camera, const glm::vec2& pressPoint, const glm::vec2& releasePoint,
                int layerMask = kAllLayers);

}  // namespace engine
