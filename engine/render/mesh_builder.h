#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_data.h"

namespace engine {

// A point of a profile revolved around the y axis: distance from the axis,
// height, the profile's outward normal (radial part, y part) and v.
struct LatheProfilePoint {
  float radius = 0;
  float y = 0;
  glm::vec2 normal{1, 0};
  float v = 0;
};

// Appends vertices and triangles to a MeshData. Triangles are oriented from
// the vertex normals, so each generator only has to get the normals right;
// degenerate triangles (at poles and apexes) are dropped.
class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

  uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // a b c d go round the quad (either way).
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // A (columns+1) × (rows+1) vertex grid made by `at(i, j)`, joined by quads.
  void Grid(int columns, int rows, const std::function<MeshVertex(int, int)>& at);
  // Revolves the profile around y in `segments` steps; u runs 0..1 clockwise
  // seen from above, starting at +z. `scale` stretches x and z (ellipses).
  void Lathe(const std::vector<LatheProfilePoint>& profile, int segments, glm::vec2 scale = {1, 1});

 private:
  MeshData& mesh_;
};

}  // namespace engine
