#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/navigation/nav_mesh_source.h"

namespace engine {

class SceneObject;

// A thing in the way: its outline seen from above (convex, world x and z)
// and the heights it spans. It blocks the ground under it up to an agent's
// height below its bottom.
struct NavObstacle {
  std::vector<glm::vec2> outline;
  float minY = 0;
  float maxY = 0;
};

// What a navigation mesh is built from, in world space.
struct NavInput {
  std::vector<float> vertices;  // x, y, z of each vertex of the walkable ground
  std::vector<int> triangles;   // three vertex indices each
  std::vector<NavObstacle> obstacles;

  // A box of `size` about `center`, both in the space `placement` maps to the world.
  void AddBox(const glm::mat4& placement, const glm::vec3& center, const glm::vec3& size, NavArea area);
  bool HasGround() const { return !triangles.empty(); }
  // Equal for equal geometry (bit for bit), whatever order the shapes were added in.
  uint64_t Hash() const;

  // Each box's own hash, so that the sum does not depend on their order.
  std::vector<uint64_t> shapeHashes;
};

// The shapes of these marked objects (see NavMeshSource), in the given order.
NavInput GatherNavInput(const std::vector<const NavMeshSource*>& sources);

// The outline of points seen from above: their convex hull, counter-clockwise.
std::vector<glm::vec2> ConvexOutline(std::vector<glm::vec2> points);

}  // namespace engine
