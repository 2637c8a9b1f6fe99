/*
 * Turns sprites, particle systems, trails and blended meshes into one ordered run of quads and
 * mesh references, and the interface's batches into triangles. The world build gathers an item per
 * drawable source with its sorting order and camera distance, sorts the items, then lets the
 * matching append function write into the shared QuadList. The append functions select image and
 * blend with Use before adding geometry, so list order is draw order. Particles within one system
 * are written in stored order, not sorted by depth.
 */
#include "engine/render/transparent_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/warn_once.h"
#include "engine/render/frame_view.h"
#include "engine/render/image_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

constexpr const char* kDefaultParticleSprite = "ui:soft-dot";

struct SpriteLook {
  int image = 0;
  glm::vec4 uv{0, 0, 1, 1};
};

// The named sprite, else the fallback, else plain white; an unknown name is told once.
SpriteLook LookOf(const std::string& name, const char* fallback) {
  const Sprite* s = name.empty() ? nullptr : ImageLibrary::Instance().FindSprite(name);
  if (!s && !name.empty()) {
    WarnOnce("render:quad sprite:" + name, "RENDER: no sprite named '" + name + "'; drawn plain");
  }
  if (!s && fallback) s = ImageLibrary::Instance().FindSprite(fallback);
  return s ? SpriteLook{s->image, s->uv} : SpriteLook{};
}

QuadBlend BlendOf(ParticleBlend b) { return b == ParticleBlend::Additive ? QuadBlend::Additive : QuadBlend::Alpha; }

// Corners go (0,0) (1,0) (1,1) (0,1) in the quad.
void AddFacingQuad(QuadList& out, const glm::vec3& centre, const glm::vec3& halfRight, const glm::vec3& halfUp,
                   const glm::vec4& color, const glm::vec4& uv, float arc = 1) {
  QuadVertex v[4];
  const glm::vec2 place[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = place[i];
    // halfRight and halfUp reach from the centre to the edges: p.x of 0 and 1 become -1 and 1, so
    // the quad is twice halfRight wide.
    v[i].position = centre + halfRight * (p.x * 2 - 1) + halfUp * (p.y * 2 - 1);
    v[i].color = color;
    v[i].uv = {p.x ? uv.z : uv.x, p.y ? uv.w : uv.y};
    // The corner's 0 to 1 place in the quad goes along with the arc, because uv may cover just
    // part of an image or run backwards.
    v[i].extra = {p.x, p.y, arc, 0};
  }
  out.AddQuad(v[0], v[1], v[2], v[3]);
}

// One thing to draw. The index points into the source list that kind names, so those lists must
// not change between gathering and appending.
struct Item {
  int sortingOrder;
  float distance;
  int kind;  // 0 sprite, 1 particles, 2 trail, 3 mesh
  size_t index;
};

}  // namespace

void AppendSprite(const SpriteRenderer& s, const FrameView& view, QuadList& out) {
  SpriteLook look = LookOf(s.sprite, nullptr);
  // Swapping the uv edges mirrors the picture and leaves the corners in place: a range of 0.25 to
  // 0.5 becomes 0.5 to 0.25.
  if (s.flipX) std::swap(look.uv.x, look.uv.z);
  if (s.flipY) std::swap(look.uv.y, look.uv.w);
  out.Use(look.image, s.additive ? QuadBlend::Additive : QuadBlend::Alpha);
  const glm::vec2 half = 0.5f * s.LocalSize();
  const glm::vec4 color = s.color * s.material.color;
  const Transform& t = s.GetTransform();
  if (s.billboard) {
    // A billboard keeps the object's position and scale but ignores its rotation.
    const glm::vec3 scale = t.LossyScale();
    AddFacingQuad(out, t.Position(), view.cameraRight * half.x * scale.x, view.cameraUp * half.y * scale.y, color,
                  look.uv, s.material.RingArc());
    return;
  }
  const glm::mat4 m = t.LocalToWorld();
  // The matrix columns already hold the object's scaled axes, so the half size is not multiplied
  // by scale again.
  AddFacingQuad(out, glm::vec3(m[3]), glm::vec3(m[0]) * half.x, glm::vec3(m[1]) * half.y, color, look.uv,
                s.material.RingArc());
}

void AppendParticles(const ParticleSystem& system, const FrameView& view, QuadList& out) {
  if (system.Particles().empty()) return;
  const SpriteLook look = LookOf(system.texture, kDefaultParticleSprite);
  out.Use(look.image, BlendOf(system.blend));
  const bool local = system.simulationSpace == ParticleSpace::Local;
  const glm::mat4 m = system.GetTransform().LocalToWorld();
  for (const Particle& p : system.Particles()) {
    // Just the centre goes through the object's matrix; the quad's axes come from the camera.
    const glm::vec3 centre = local ? glm::vec3(m * glm::vec4(p.position, 1)) : p.position;
    const float half = 0.5f * system.SizeOf(p);
    const float a = glm::radians(p.rotation);
    // Turns the quad in the camera plane: at 90 degrees right becomes the camera's up, and up
    // becomes the camera's left.
    const glm::vec3 right = (view.cameraRight * std::cos(a) + view.cameraUp * std::sin(a)) * half;
    const glm::vec3 up = (view.cameraUp * std::cos(a) - view.cameraRight * std::sin(a)) * half;
    AddFacingQuad(out, centre, right, up, system.ColorOf(p), look.uv);
  }
}

void AppendTrail(const TrailRenderer& trail, const FrameView& view, QuadList& out) {
  const auto& points = trail.Points();
  // A ribbon needs two points for one segment, and time is a divisor below.
  if (points.size() < 2 || trail.time <= 0) return;
  const SpriteLook look = LookOf(trail.texture, nullptr);
  out.Use(look.image, BlendOf(trail.blend));
  const float now = trail.Now();
  std::vector<QuadVertex> strip;
  strip.reserve(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i].position;
    // The direction of travel runs from the previous point to the next; the first and last points
    // stand in for their missing neighbour.
    const glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)].position - points[i ? i - 1 : 0].position;
    glm::vec3 side = glm::cross(tangent, view.cameraPosition - p);
    const float length = glm::length(side);
    // The cross product vanishes when travel points straight at the camera or the neighbours
    // coincide, and dividing by its length would give NaN.
    side = length > 1e-6f ? side / length : view.cameraRight;
    // 0 at the head (the newest point, last in the list), 1 at the tail.
    const float age = std::clamp((now - points[i].birth) / trail.time, 0.0f, 1.0f);
    const float half = 0.5f * glm::mix(trail.startWidth, trail.endWidth, age);
    const glm::vec4 color = trail.colorGradient.Evaluate(age);
    for (int edge = 0; edge < 2; ++edge) {
      QuadVertex v;
      v.position = p + side * (edge ? half : -half);
      v.color = color;
      v.uv = {glm::mix(look.uv.x, look.uv.z, age), edge ? look.uv.w : look.uv.y};
      strip.push_back(v);
    }
  }
  const uint32_t first = out.AddVertices(strip.data(), strip.size());
  for (uint32_t i = 0; i + 1 < points.size(); ++i) {
    const uint32_t a = first + 2 * i;
    // Two triangles join point i's pair of vertices to the next pair: with first 0 and i 1 they
    // are 2, 3, 5 and 2, 5, 4.
    for (uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) out.AddIndex(k);
  }
}

void BuildTransparentGeometry(const TransparentSources& sources, const FrameView& view, QuadList& out) {
  std::vector<Item> items;
  const auto distanceTo = [&](const glm::vec3& p) { return glm::distance(p, view.cameraPosition); };
  const auto drawn = [&](const Component* c) {
    return c->Enabled() && ((view.cullingMask >> c->Object().Layer()) & 1);
  };
  for (size_t i = 0; i < sources.sprites.size(); ++i)
    if (drawn(sources.sprites[i]))
      items.push_back(
          {sources.sprites[i]->sortingOrder, distanceTo(sources.sprites[i]->GetTransform().Position()), 0, i});
  // Everything but sprites has order 0, so a sprite at -1 is drawn before all of it and one at 1
  // after, whatever the distance.
  for (size_t i = 0; i < sources.particles.size(); ++i)
    if (drawn(sources.particles[i]) && sources.particles[i]->ParticleCount() > 0)
      items.push_back({0, distanceTo(sources.particles[i]->GetTransform().Position()), 1, i});
  for (size_t i = 0; i < sources.trails.size(); ++i)
    if (drawn(sources.trails[i]) && sources.trails[i]->PointCount() > 1)
      items.push_back({0, distanceTo(sources.trails[i]->Points().back().position), 2, i});
  if (sources.meshes)
    for (size_t i = 0; i < sources.meshes->size(); ++i) items.push_back({0, (*sources.meshes)[i].distance, 3, i});
  // Stable, so items equal in order and distance keep the order in which they were gathered above.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  for (const Item& item : items) {
    switch (item.kind) {
      case 0: AppendSprite(*sources.sprites[item.index], view, out); break;
      case 1: AppendParticles(*sources.particles[item.index], view, out); break;
      case 2: AppendTrail(*sources.trails[item.index], view, out); break;
      default: out.AddMesh(static_cast<int>(item.index)); break;
    }
  }
}

void BuildInterfaceGeometry(const UiDrawList& list, QuadList& out) {
  for (const UiDrawBatch& batch : list.batches) {
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    out.Use(batch.image, QuadBlend::Alpha, batch.clip);
    // Batch indices count from the batch's own first vertex, so this offset is taken before the
    // vertices are added: index 2 after 100 vertices becomes 102.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (const UiVertex& v : batch.vertices) {
      QuadVertex q;
      q.position = glm::vec3(v.position, 0);
      q.color = v.color;
      q.uv = v.uv;
      out.vertices.push_back(q);
    }
    const auto count = static_cast<uint32_t>(batch.vertices.size());
    // A triangle with an index past its batch's vertices is dropped, not drawn wild.
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      const uint32_t* t = &batch.indices[i];
      if (t[0] >= count || t[1] >= count || t[2] >= count) continue;
      for (int k = 0; k < 3; ++k) out.AddIndex(first + t[k]);
    }
  }
}

}  // namespace engine
