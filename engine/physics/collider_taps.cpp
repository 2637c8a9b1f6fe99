/*
 * Finds the collider along a ray and turns a press ray and a release ray into a tap. Both rays are
 * cast in the same call, and handlers run only if they hit the same collider.
 */
#include "engine/physics/collider_taps.h"

#include "engine/core/host.h"
#include "engine/physics/collider.h"
#include "engine/physics/component_calls.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_internal::AppendImplementers;
using physics_internal::CallEach;

Collider* ColliderAlongRay(Host& host, const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  PhysicsWorld& world = PhysicsWorld::Ensure(host);
  return world.Raycast(ray, maxDistance, layerMask, &hit, triggers) ? hit.collider : nullptr;
}

int DeliverTap(Collider& collider) {
  std::vector<Handle<Component>> handlers;
  AppendImplementers<ITapHandler>(collider.Object(), handlers);
  const Rigidbody* body = collider.AttachedRigidbody();
  // The body's object is searched only if the collider's own object has no handler component.
  if (handlers.empty() && body) AppendImplementers<ITapHandler>(body->Object(), handlers);
  return CallEach<ITapHandler>(handlers, [](ITapHandler& handler) { handler.OnTap(); });
}

bool DeliverTap(Host& host, const Ray& press, const Ray& release, float maxDistance, int layerMask) {
  Collider* pressed = ColliderAlongRay(host, press, maxDistance, layerMask);
  if (!pressed) return false;
  const Handle<Collider> held(pressed);
  Collider* released = ColliderAlongRay(host, release, maxDistance, layerMask);
  // The null test comes first: if the pressed collider were gone, a release over nothing would
  // otherwise compare null with null and count as a match.
  return released && released == held.Get() && DeliverTap(*released) > 0;
}

}  // namespace engine
