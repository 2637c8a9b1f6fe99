#include "engine/physics/collider_taps.h"

#include "engine/core/host.h"
#include "engine/physics/collider.h"
#include "engine/physics/component_calls.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine {

using physics_internal::AppendImplementers;
using physics_internal::CallEach;

Collider* ColliderAtScreenPoint(const Camera& camera, const glm::vec2& screenPoint, int layerMask,
                                QueryTriggers triggers) {
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  RaycastHit hit;
  PhysicsWorld& world = PhysicsWorld::Ensure(camera.Object().GetHost());
  return world.Raycast(ray, camera.farClip, layerMask, &hit, triggers) ? hit.collider : nullptr;
}

int DeliverTap(Collider& collider) {
  std::vector<Handle<Component>> handlers;
  AppendImplementers<ITapHandler>(collider.Object(), handlers);
  const Rigidbody* body = collider.AttachedRigidbody();
  if (handlers.empty() && body) AppendImplementers<ITapHandler>(body->Object(), handlers);
  return CallEach<ITapHandler>(handlers, [](ITapHandler& handler) { handler.OnTap(); });
}

bool DeliverTap(const Camera& camera, const glm::vec2& pressPoint, const glm::vec2& releasePoint, int layerMask) {
  Collider* pressed = ColliderAtScreenPoint(camera, pressPoint, layerMask);
  if (!pressed) return false;
  const Handle<Collider> held(pressed);
  Collider* released = ColliderAtScreenPoint(camera, releasePoint, layerMask);
  return released && released == held.Get() && DeliverTap(*released) > 0;
}

}  // namespace engine
