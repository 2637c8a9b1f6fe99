#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
};

// A triangle mesh on the CPU. For each triangle (a, b, c), cross(b − a, c − a)
// points outwards, the plain math convention; the camera's z mirror (see
// Camera::ViewMatrix) turns that into clockwise on screen, which the renderer
// takes as the front face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  glm::vec3 boundsMin{0};
  glm::vec3 boundsMax{0};

  size_t TriangleCount() const { return indices.size() / 3; }
  void ComputeBounds();
};

}  // namespace engine
