/*
 * Collects vertices, indices and draw records, where each quad draw covers a run of the shared
 * index list. Use picks the draw that later indices are counted into, so it comes before AddQuad
 * or AddIndex.
 */
#include "engine/render/quad_list.h"

namespace engine {

void QuadList::Clear() {
  vertices.clear();
  indices.clear();
  draws.clear();
}

void QuadList::Use(int image, QuadBlend blend, const glm::vec4& clip) {
  if (!draws.empty()) {
    const QuadDraw& last = draws.back();
    // A mesh entry is not extended, so quads added after it open a new draw and keep their place
    // in the order.
    if (last.mesh < 0 && last.image == image && last.blend == blend && last.clip == clip) return;
  }
  QuadDraw d;
  d.image = image;
  d.blend = blend;
  d.clip = clip;
  d.firstIndex = static_cast<uint32_t>(indices.size());
  draws.push_back(d);
}

uint32_t QuadList::AddVertices(const QuadVertex* v, size_t count) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), v, v + count);
  // Only draws that cut arcs need the program that can discard.
  if (!draws.empty())
    for (size_t i = 0; i < count && !draws.back().radialCut; ++i) draws.back().radialCut = v[i].extra.z < 1;
  return first;
}

void QuadList::AddIndex(uint32_t index) {
  indices.push_back(index);
  // Counts into the last draw, so the list must not be empty here.
  ++draws.back().indexCount;
}

void QuadList::AddQuad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
  const QuadVertex corners[4] = {a, b, c, d};
  const uint32_t first = AddVertices(corners, 4);
  // With first = 8 the two triangles are 8, 9, 10 and 8, 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) AddIndex(first + i);
}

void QuadList::AddMesh(int transparentIndex) {
  QuadDraw d;
  d.mesh = transparentIndex;
  d.firstIndex = static_cast<uint32_t>(indices.size());
  draws.push_back(d);
}

}  // namespace engine
