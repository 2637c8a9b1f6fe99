#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/rect.h"

namespace engine::ui {

struct MeshVertex {
  glm::vec2 position;  // in the element's own space
  glm::vec2 uv;
};

// The triangles one element draws, in its own space, with one image. The
// interface system moves them to the screen and colours them.
struct UiMesh {
  int image = 0;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    image = 0;
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  uint32_t AddVertex(glm::vec2 position, glm::vec2 uv) {
    vertices.push_back({position, uv});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // uv is (u0, v0, u1, v1): lower-left and upper-right texture corners.
  void AddQuad(const Rect& r, glm::vec4 uv) {
    const uint32_t a = AddVertex(r.Min(), {uv.x, uv.y});
    const uint32_t b = AddVertex({r.XMax(), r.y}, {uv.z, uv.y});
    const uint32_t c = AddVertex(r.Max(), {uv.z, uv.w});
    const uint32_t d = AddVertex({r.x, r.YMax()}, {uv.x, uv.w});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
};

}  // namespace engine::ui
