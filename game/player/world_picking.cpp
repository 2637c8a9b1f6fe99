/*
 * Answers what a ray meets in the physics world, either as an object or as a point, limited to the
 * given layers.
 */
#include "game/player/world_picking.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace game {
namespace {
// "No length limit", kept finite so the casts stay well defined.
constexpr float kFar = 10000.0f;
}  // namespace

engine::SceneObject* SphereCastObject(const engine::Ray& ray, float radius, int layerMask) {
  engine::RaycastHit hit;
  // A hit that carries no collider counts as a miss, since the object is reached through it.
  if (!engine::Physics().SphereCast(ray.origin, radius, ray.direction, kFar, layerMask, &hit) || !hit.collider)
    return nullptr;
  return &hit.collider->Object();
}

bool RaycastPoint(const engine::Ray& ray, int layerMask, glm::vec3& point) {
  engine::RaycastHit hit;
  // On a miss the caller's point keeps its old value.
  if (!engine::Physics().Raycast(ray, kFar, layerMask, &hit)) return false;
  point = hit.point;
  return true;
}

}  // namespace game
