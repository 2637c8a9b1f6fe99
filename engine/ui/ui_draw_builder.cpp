/*
 * Walks the shown canvases, their nodes and graphics in order and turns each visible graphic into
 * screen-space triangles. One scratch mesh is refilled per graphic, then Append moves it into the
 * batch DrawListWriter picks. Only the last batch is compared for image and clip, so merging never
 * changes the drawing order.
 */
#include "engine/ui/ui_draw_builder.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {
namespace {

class DrawListWriter {
 public:
  explicit DrawListWriter(UiDrawList& out) : out_(out) {}
  // Cuts off batches left from a longer earlier list; until this runs, `out` may still end in
  // stale ones.
  ~DrawListWriter() { out_.batches.resize(used_); }

  // The reference holds only until the next call, since emplace_back may move the batches.
  UiDrawBatch& BatchFor(int image, const glm::vec4& clip) {
    if (used_ > 0) {
      UiDrawBatch& last = out_.batches[used_ - 1];
      if (last.image == image && last.clip == clip) return last;
    }
    if (used_ == out_.batches.size()) out_.batches.emplace_back();
    UiDrawBatch& b = out_.batches[used_++];
    b.image = image;
    b.clip = clip;
    b.vertices.clear();
    b.indices.clear();
    return b;
  }
  // A batch opened for a mesh that was then left out.
  void DropEmptyLast() {
    if (used_ > 0 && out_.batches[used_ - 1].vertices.empty()) --used_;
  }

 private:
  UiDrawList& out_;
  size_t used_ = 0;
};

// Screen length of one unit along the node's local y axis; both ends are projected, so the node's
// vertical scale counts.
float PixelsPerUnit(const UiCanvasPass& pass, const glm::mat4& world) {
  const glm::vec3 origin(world[3]);
  const glm::vec3 up = origin + glm::vec3(world[1]);
  const glm::vec3 a = CanvasToScreen(*pass.canvas, pass.camera, origin);
  const glm::vec3 b = CanvasToScreen(*pass.canvas, pass.camera, up);
  return glm::length(glm::vec2(b) - glm::vec2(a));
}

// Appends the mesh, moved to the screen; false (and nothing added) when part
// of it is behind the camera.
bool Append(const UiCanvasPass& pass, const glm::mat4& world, const UiMesh& mesh, glm::vec4 color, UiDrawBatch& batch) {
  const size_t base = batch.vertices.size();
  batch.vertices.resize(base + mesh.vertices.size());
  UiVertex* out = batch.vertices.data() + base;
  const bool worldSpace = pass.camera != nullptr;
  for (const MeshVertex& v : mesh.vertices) {
    const glm::vec3 p(world * glm::vec4(v.position, 0, 1));
    if (worldSpace) {
      const glm::vec3 s = pass.camera->WorldToScreenPoint(p);
      // Rolling back the vertices is enough here: indices are added only after the loop.
      if (s.z <= 0) {
        batch.vertices.resize(base);
        return false;
      }
      *out++ = {glm::vec2(s), v.uv, color};
    } else {
      *out++ = {glm::vec2(p), v.uv, color};
    }
  }
  // Mesh indices start at 0, so they shift by the vertices already there: with 4 of them, 0, 1, 2
  // become 4, 5, 6.
  const auto offset = static_cast<uint32_t>(base);
  for (uint32_t i : mesh.indices) batch.indices.push_back(offset + i);
  return true;
}

}  // namespace

void BuildDrawList(const UiFrame& frame, UiDrawList& out) {
  DrawListWriter writer(out);
  UiMesh mesh;
  for (const UiCanvasPass& pass : frame.canvases) {
    if (!pass.Shown()) continue;
    for (const UiNode& node : pass.nodes) {
      for (uint32_t i = node.firstGraphic; i < node.endGraphic; ++i) {
        Graphic* g = pass.graphics[i];
        glm::vec4 color = g->DrawColor();
        color.a *= node.group.alpha;
        if (color.a <= 0) continue;
        mesh.Clear();
        g->BuildMesh({node.rect, PixelsPerUnit(pass, node.world)}, mesh);
        if (mesh.Empty()) continue;
        // A batch shared with earlier meshes has vertices and stays; only a freshly opened one is
        // given up.
        if (!Append(pass, node.world, mesh, color, writer.BatchFor(mesh.image, node.clip))) writer.DropEmptyLast();
      }
    }
  }
}

}  // namespace engine::ui
