/*
 * Turns a frame's mesh renderers into lists of instanced draws. CollectMeshBatches walks the
 * renderers once, tests bounding spheres against the light's and the camera's volumes, and files
 * entries as casters, opaque, outlines or transparent. AppendBatches then sorts and merges the
 * first three into one shared instance array, where a batch is a first index and a count.
 * Transparent meshes stay single, each with its distance from the camera.
 */
#include "engine/render/mesh_batches.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/warn_once.h"
#include "engine/render/frame_view.h"
#include "engine/render/image_library.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

const glm::vec4 kDefaultOutline{0.12f, 0.10f, 0.10f, 1};

struct Entry {
  int mesh;
  SurfaceMode mode;
  int image;
  MeshInstance instance;
  // Before and SameBatch must compare the same fields, or sorting could leave instances of one
  // batch apart.
  bool Before(const Entry& o) const {
    if (mesh != o.mesh) return mesh < o.mesh;
    if (mode != o.mode) return mode < o.mode;
    return image < o.image;
  }
  bool SameBatch(const Entry& o) const { return mesh == o.mesh && mode == o.mode && image == o.image; }
};

SurfaceMode ModeOf(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Unlit: return SurfaceMode::Unlit;
    case ShaderKind::Ring: return SurfaceMode::Ring;
    // OutlineLit surfaces are lit as well; their outline becomes a separate entry.
    default: return SurfaceMode::Lit;
  }
}

// The sprite of a material's texture; warns once per unknown name.
void TextureOf(const Material& m, int& image, glm::vec4& uvRect) {
  image = 0;
  uvRect = {0, 0, 1, 1};
  if (m.texture.empty()) return;
  if (const Sprite* s = ImageLibrary::Instance().FindSprite(m.texture)) {
    image = s->image;
    uvRect = s->uv;
    return;
  }
  WarnOnce("render:mesh sprite:" + m.texture, "RENDER: no sprite named '" + m.texture + "'; drawn untextured");
}

void AppendBatches(std::vector<Entry>& entries, std::vector<MeshBatch>& batches, std::vector<MeshInstance>& instances) {
  // Sorts indices, so the large entries stay put. Meshes 2, 1, 2 with equal mode and image give
  // the order 1, 0, 2 and two batches: into an empty array, mesh 1 has first 0 and count 1, mesh 2
  // has first 1 and count 2.
  std::vector<int> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return entries[static_cast<size_t>(a)].Before(entries[static_cast<size_t>(b)]);
  });
  for (size_t i = 0; i < order.size(); ++i) {
    const Entry& e = entries[static_cast<size_t>(order[i])];
    if (i == 0 || !e.SameBatch(entries[static_cast<size_t>(order[i - 1])]))
      batches.push_back({e.mesh, e.mode, e.image, static_cast<int>(instances.size()), 0});
    instances.push_back(e.instance);
    ++batches.back().count;
  }
}

}  // namespace

void MeshBatches::Clear() {
  instances.clear();
  opaque.clear();
  casters.clear();
  outlines.clear();
  transparent.clear();
  visible = culled = 0;
}

bool SphereInView(const glm::mat4& m, const glm::vec3& centre, float radius) {
  // glm indexes columns first, so a row is gathered across the four columns. A clip-space point is
  // inside when -w <= x <= w, and likewise for y and z, so each plane is row3 plus or minus
  // another row.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (const glm::vec4& p : planes) {
    const float length = glm::length(glm::vec3(p));
    if (length <= 0) continue;
    // Dividing by the length gives a true distance: at -1.5 a sphere of radius 2 still reaches in,
    // one of radius 1 does not.
    if ((glm::dot(glm::vec3(p), centre) + p.w) / length < -radius) return false;
  }
  return true;
}

void CollectMeshBatches(const std::vector<MeshRenderer*>& renderers, const FrameView& view, MeshBatches& out) {
  out.Clear();
  std::vector<Entry> opaque, casters, outlines;
  const bool shadows = view.shadowStrength > 0;
  for (MeshRenderer* r : renderers) {
    if (!r->Enabled() || !((view.cullingMask >> r->Object().Layer()) & 1)) continue;
    const int mesh = r->MeshId();
    const glm::mat4 model = r->GetTransform().LocalToWorld();
    glm::vec3 centre;
    float radius;
    r->BoundingSphere(model, centre, radius);
    const Material& m = r->material;
    Entry e{mesh, ModeOf(m.shader), 0, {}};
    e.instance.model = model;
    e.instance.color = m.color;
    e.instance.emission = glm::vec4(m.Emission(), r->receiveShadows ? 1.0f : 0.0f);
    e.instance.params = {e.mode == SurfaceMode::Ring ? m.RingArc() : 1.0f, m.OutlineWidth(), 0, 0};
    TextureOf(m, e.image, e.instance.uvRect);
    // Tested before the camera cull, because a mesh out of view can still throw its shadow into
    // it. With mode and image fixed, casters batch by mesh alone.
    if (shadows && r->castShadows && !m.IsTransparent() && SphereInView(view.lightViewProjection, centre, radius))
      casters.push_back({MeshCache::Instance().ShadowProxy(mesh), SurfaceMode::Lit, 0, e.instance});
    if (!SphereInView(view.viewProjection, centre, radius)) {
      ++out.culled;
      continue;
    }
    ++out.visible;
    if (m.IsTransparent()) {
      out.transparent.push_back({mesh, e.image, e.instance, glm::distance(centre, view.cameraPosition)});
      continue;
    }
    opaque.push_back(e);
    if (e.instance.params.y > 0) {
      // The outline is a second, flat copy of the mesh, and its colour travels in the emission
      // slot.
      Entry o = e;
      o.mode = SurfaceMode::Unlit;
      o.image = 0;
      o.instance.emission = m.GetColor(material_property::kOutlineColor, kDefaultOutline);
      outlines.push_back(o);
    }
  }
  AppendBatches(opaque, out.opaque, out.instances);
  AppendBatches(casters, out.casters, out.instances);
  AppendBatches(outlines, out.outlines, out.instances);
}

}  // namespace engine
