/*
 * Appends shapes to a mesh as vertices and indexed triangles. Lathe feeds Grid, Grid feeds Vertex
 * and Quad, and Quad ends in Triangle, where the winding is settled. Existing vertices are left
 * alone, so several shapes can be built one after another in the same mesh.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>

namespace engine {

uint32_t MeshBuilder::Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  const float length = glm::length(normal);
  mesh_.vertices.push_back({position, length > 0 ? normal / length : glm::vec3(0, 1, 0), uv});
  return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const MeshVertex& va = mesh_.vertices[a];
  const MeshVertex& vb = mesh_.vertices[b];
  const MeshVertex& vc = mesh_.vertices[c];
  const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the area, so this drops faces with almost no area, which
  // have no dependable direction.
  if (glm::dot(face, face) < 1e-14f) return;
  const glm::vec3 outward = va.normal + vb.normal + vc.normal;
  if (glm::dot(face, outward) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::Grid(int columns, int rows, const std::function<MeshVertex(int, int)>& at) {
  const auto first = static_cast<uint32_t>(mesh_.vertices.size());
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      const MeshVertex v = at(i, j);
      Vertex(v.position, v.normal, v.uv);
    }
  }
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // With 2 columns the stride is 3, so the second cell of the first row joins 1, 2, 5 and 4,
      // counted from first.
      const uint32_t a = first + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
      Quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

void MeshBuilder::Lathe(const std::vector<LatheProfilePoint>& profile, int segments, glm::vec2 scale) {
  const int rows = static_cast<int>(profile.size()) - 1;
  if (rows < 1 || segments < 3) return;
  Grid(segments, rows, [&](int i, int j) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float angle = u * 2.0f * 3.14159265358979f;
    // The last column repeats the first with u at 1, and the exact values make the two meet
    // without a gap.
    const float s = i == segments ? 0.0f : std::sin(angle);
    const float c = i == segments ? 1.0f : std::cos(angle);
    const LatheProfilePoint& p = profile[static_cast<size_t>(j)];
    MeshVertex v;
    v.position = {p.radius * s * scale.x, p.y, p.radius * c * scale.y};
    // An ellipse's normal leans by the inverse of its stretch.
    v.normal = {p.normal.x * s / scale.x, p.normal.y, p.normal.x * c / scale.y};
    v.uv = {u, p.v};
    return v;
  });
}

}  // namespace engine
