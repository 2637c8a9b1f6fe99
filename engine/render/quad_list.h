#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A corner of a textured quad or interface triangle.
struct QuadVertex {
  glm::vec3 position{0};
  glm::vec4 color{1};
  glm::vec2 uv{0};
  glm::vec4 extra{0, 0, 1, 0};  // xy: place in the quad 0..1, z: radial cut 0..1 (1: whole)
};

enum class QuadBlend { Alpha, Additive };

// One draw call of the quad program, or (mesh >= 0) of a transparent mesh in
// its place in the back-to-front order.
struct QuadDraw {
  int image = 0;
  QuadBlend blend = QuadBlend::Alpha;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  glm::vec4 clip{0, 0, -1, -1};  // scissor in screen pixels; width < 0: none
  int mesh = -1;                 // index into MeshBatches::transparent
  bool radialCut = false;        // some of its quads are cut to an arc
};

// Geometry for the quad program, with draws merged while their state matches.
class QuadList {
 public:
  std::vector<QuadVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<QuadDraw> draws;

  void Clear();
  // Later triangles go into a draw with this state (the last one when it matches).
  void Use(int image, QuadBlend blend, const glm::vec4& clip = glm::vec4(0, 0, -1, -1));
  // Four corners going round; two triangles.
  void AddQuad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
  // Raw triangles with indices relative to `first`, the index of the first of the vertices added.
  uint32_t AddVertices(const QuadVertex* v, size_t count);
  void AddIndex(uint32_t index);
  void AddMesh(int transparentIndex);
};

}  // namespace engine
