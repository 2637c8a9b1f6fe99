/*
 * Resolves a component's mesh description to a cache id and derives its world-space bounding
 * sphere from the cached mesh's bounds.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/mesh_cache.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

int MeshRenderer::MeshId() const {
  if (meshId_ < 0 || !(cachedFor_ == mesh)) {
    meshId_ = MeshCache::Instance().Find(mesh);
    cachedFor_ = mesh;
  }
  return meshId_;
}

void MeshRenderer::BoundingSphere(const glm::mat4& world, glm::vec3& centre, float& radius) const {
  const MeshData& data = MeshCache::Instance().Get(MeshId());
  centre = glm::vec3(world * glm::vec4(0.5f * (data.boundsMin + data.boundsMax), 1));
  // The longest matrix axis scales the radius, so an unevenly scaled mesh still fits: scales of 1,
  // 2 and 3 give 3.
  const float scale =
      std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  radius = 0.5f * glm::length(data.boundsMax - data.boundsMin) * scale;
}

}  // namespace engine
