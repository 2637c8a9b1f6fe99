#pragma once
#include <glm/glm.hpp>

#include "engine/render/camera.h"

namespace engine {
class SceneObject;
}

namespace game {

// The object of the nearest collider a sphere swept along the ray touches,
// with no length limit; null when nothing on the layers is hit.
engine::SceneObject* SphereCastObject(const engine::Ray& ray, float radius, int layerMask);
// The nearest point the ray hits on the layers, with no length limit.
bool RaycastPoint(const engine::Ray& ray, int layerMask, glm::vec3& point);

}  // namespace game
