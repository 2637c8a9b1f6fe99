#pragma once
#include "engine/core/ray.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Host;

// Implemented by components that react to being tapped (crates, dishes).
class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  virtual void OnTap() = 0;
};

// The nearest collider along the ray within `maxDistance`; null when there is none.
Collider* ColliderAlongRay(Host& host, const Ray& ray, float maxDistance, int layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Include);

// Calls OnTap on the enabled tap handlers of the collider's object, or, when
// it has none, of its body's object. Returns how many ran.
int DeliverTap(Collider& collider);

// A tap is a press and a release over the same collider. Returns true when
// one was delivered to at least one handler.
bool DeliverTap(Host& host, const Ray& press, const Ray& release, float maxDistance, int layerMask = kAllLayers);

}  // namespace engine
