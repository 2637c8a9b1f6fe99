#include "engine/render/mesh_description.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Segments 0 means "the kind's usual count": few for bevels, more for round things.
int DefaultSegments(MeshKind kind) {
  switch (kind) {
    case MeshKind::RoundedBox: return 3;
    case MeshKind::Box:
    case MeshKind::Plane:
    case MeshKind::Quad: return 1;
    case MeshKind::Torus:
    case MeshKind::Ring: return 32;
    default: return 16;
  }
}

int MinimumSegments(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
    case MeshKind::Quad:
    case MeshKind::Plane:
    case MeshKind::RoundedBox: return 1;
    default: return 3;
  }
}

}  // namespace

MeshDescription MeshDescription::Sanitized() const {
  MeshDescription d = *this;
  d.size = glm::max(glm::abs(d.size), glm::vec3(1e-4f));
  d.radius = std::max(0.0f, d.radius);
  if (d.segments <= 0) d.segments = DefaultSegments(d.kind);
  d.segments = std::clamp(d.segments, MinimumSegments(d.kind), 128);
  // Fields a kind ignores are reset so equal shapes share one cache entry.
  if (d.kind == MeshKind::Box || d.kind == MeshKind::Quad || d.kind == MeshKind::Plane) d.radius = 0;
  if (d.kind == MeshKind::Box || d.kind == MeshKind::Quad) d.segments = 1;
  if (d.kind == MeshKind::Sphere || d.kind == MeshKind::Cylinder || d.kind == MeshKind::Cone ||
      d.kind == MeshKind::Capsule)
    d.radius = 0;
  if (d.kind == MeshKind::RoundedBox) d.radius = std::min(d.radius, 0.5f * std::min({d.size.x, d.size.y, d.size.z}));
  // A tube no thicker than the hole it goes round; a band no wider than the ring.
  if (d.kind == MeshKind::Torus) d.radius = std::clamp(d.radius, 1e-4f, 0.25f * d.size.x);
  if (d.kind == MeshKind::Ring) d.radius = std::clamp(d.radius, 1e-4f, 0.5f * d.size.x);
  return d;
}

std::string MeshDescription::Key() const {
  const MeshDescription d = Sanitized();
  char text[160];
  std::snprintf(text, sizeof text, "%s %.6g %.6g %.6g r%.6g s%d", MeshKindName(d.kind), d.size.x, d.size.y, d.size.z,
                d.radius, d.segments);
  return text;
}

}  // namespace engine
