/*
 * Builds a triangle mesh from a description. GenerateMesh sanitizes it, halves the size and picks
 * one shape function, which writes through a MeshBuilder into the mesh; the bounds come last, from
 * the finished vertices. Box faces, planes and quads are grids, while the round shapes are
 * profiles turned around the y axis. Most of those profiles have unit radius and are stretched to
 * the half size by the lathe, but torus and ring use real radii.
 */
#include "engine/render/mesh_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Grid lines across one face of a (rounded) box along one axis. The bevel on
// each side of a face covers 45° of the edge's 90°; its lines sit where the
// normal turns in equal steps (x = inner + r·tan φ).
std::vector<float> FaceLines(float half, float radius, int bevelSteps) {
  if (radius <= 0) return {-half, half};
  const float inner = half - radius;
  std::vector<float> lines;
  // Counting down keeps the lines ascending. With half 1, radius 0.2 and 2 steps they are -1,
  // -0.883, -0.8, 0.8, 0.883 and 1; tan 45° is 1, so the outermost lie on the box's edge.
  for (int i = bevelSteps; i >= 0; --i)
    lines.push_back(-inner - radius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(bevelSteps)));
  for (int i = 0; i <= bevelSteps; ++i)
    lines.push_back(inner + radius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(bevelSteps)));
  return lines;
}

void BoxFaces(MeshBuilder& builder, glm::vec3 half, float radius, int segments) {
  const glm::vec3 inner = half - glm::vec3(radius);
  // Two faces share an edge's bevel, so each takes half of the steps, rounded up: 3 segments give
  // 2 steps per face.
  const int bevelSteps = std::max(1, (segments + 1) / 2);
  for (int axis = 0; axis < 3; ++axis) {
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    const std::vector<float> lines1 = FaceLines(half[a1], radius, bevelSteps);
    const std::vector<float> lines2 = FaceLines(half[a2], radius, bevelSteps);
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 faceNormal(0);
      faceNormal[axis] = sign;
      const auto at = [&](int i, int j) {
        glm::vec3 p;
        p[axis] = sign * half[axis];
        p[a1] = lines1[static_cast<size_t>(i)];
        p[a2] = lines2[static_cast<size_t>(j)];
        MeshVertex v;
        // Taken from the flat point, before rounding, so a picture spans 0..1 across the whole
        // face.
        v.uv = {(p[a1] + half[a1]) / (2 * half[a1]), (p[a2] + half[a2]) / (2 * half[a2])};
        if (sign < 0) v.uv.x = 1 - v.uv.x;  // keeps pictures unmirrored on opposite faces
        // The core is the nearest point of the box shrunk by the radius, and the surface lies one
        // radius from it. The middle of a face stays flat, and at the 45° line neighbouring faces
        // get the same point and normal, so they join smoothly.
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 out = p - core;
        const float length = glm::length(out);
        v.normal = radius > 0 && length > 1e-6f ? out / length : faceNormal;
        v.position = radius > 0 ? core + v.normal * radius : p;
        return v;
      };
      builder.Grid(static_cast<int>(lines1.size()) - 1, static_cast<int>(lines2.size()) - 1, at);
    }
  }
}

// A flat disc at height y facing up or down, in unit radius (the lathe scales it).
void Disc(MeshBuilder& builder, float y, float facing, int segments, glm::vec2 scale) {
  // The centre is a whole row of coinciding vertices, so half of each quad collapses and is
  // dropped.
  builder.Lathe({{0, y, {0, facing}, 0}, {1, y, {0, facing}, 1}}, segments, scale);
}

void Sphere(MeshBuilder& builder, glm::vec3 half, int segments) {
  const int rings = std::max(2, segments / 2);
  std::vector<LatheProfilePoint> profile;
  for (int j = 0; j <= rings; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(rings);
    const float theta = t * kPi;
    // Theta 0 is the bottom pole. Dividing by half.y here, and by the scale in Lathe, gives an
    // ellipsoid's normals.
    profile.push_back({std::sin(theta), -std::cos(theta) * half.y, {std::sin(theta), -std::cos(theta) / half.y}, t});
  }
  builder.Lathe(profile, segments, {half.x, half.z});
}

void Cylinder(MeshBuilder& builder, glm::vec3 half, int segments) {
  // The side and the discs have their own vertices at the rims, which keeps those edges sharp.
  builder.Lathe({{1, -half.y, {1, 0}, 0}, {1, half.y, {1, 0}, 1}}, segments, {half.x, half.z});
  Disc(builder, half.y, 1, segments, {half.x, half.z});
  Disc(builder, -half.y, -1, segments, {half.x, half.z});
}

void Cone(MeshBuilder& builder, glm::vec3 half, int segments) {
  // The side runs from (1, -half.y) to (0, half.y), and (2 * half.y, 1) is at right angles to it;
  // Lathe then adapts it to the real radius.
  const glm::vec2 slope = glm::normalize(glm::vec2(2 * half.y, 1));
  builder.Lathe({{1, -half.y, slope, 0}, {0, half.y, slope, 1}}, segments, {half.x, half.z});
  Disc(builder, -half.y, -1, segments, {half.x, half.z});
}

void Capsule(MeshBuilder& builder, glm::vec3 half, int segments) {
  const float cap = std::min(std::min(half.x, half.z), half.y);  // the ends' height
  const int steps = std::max(2, segments / 4);
  std::vector<LatheProfilePoint> profile;
  const auto add = [&](float theta, float centre) {
    const float y = centre - std::cos(theta) * cap;
    profile.push_back({std::sin(theta), y, {std::sin(theta), -std::cos(theta) / cap}, (y + half.y) / (2 * half.y)});
  };
  // Both loops add an equator row, and the quads between the two form the straight part. Half
  // sizes 0.5, 1, 0.5 give a cap of 0.5 and equators at -0.5 and 0.5.
  for (int j = 0; j <= steps; ++j) add(0.5f * kPi * static_cast<float>(j) / static_cast<float>(steps), -half.y + cap);
  for (int j = 0; j <= steps; ++j)
    add(0.5f * kPi * (1 + static_cast<float>(j) / static_cast<float>(steps)), half.y - cap);
  builder.Lathe(profile, segments, {half.x, half.z});
}

void Torus(MeshBuilder& builder, float outer, float tube, int segments) {
  // Keeps the tube within the outer radius: 1 with a tube of 0.25 puts its centre at 0.75 and
  // leaves a hole of radius 0.5.
  const float major = outer - tube;
  const int around = std::max(6, segments / 2);
  std::vector<LatheProfilePoint> profile;
  for (int j = 0; j <= around; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(around);
    const float b = t * 2 * kPi;
    profile.push_back({major + tube * std::cos(b), tube * std::sin(b), {std::cos(b), std::sin(b)}, t});
  }
  builder.Lathe(profile, segments);
}

void Ring(MeshBuilder& builder, float outer, float band, int segments) {
  // Faces up only, with v running from the inner edge to the outer. A band as wide as the outer
  // radius closes the hole.
  builder.Lathe({{outer - band, 0, {0, 1}, 0}, {outer, 0, {0, 1}, 1}}, segments);
}

void Plane(MeshBuilder& builder, glm::vec3 half, int segments) {
  builder.Grid(segments, segments, [&](int i, int j) {
    const glm::vec2 t(static_cast<float>(i) / static_cast<float>(segments),
                      static_cast<float>(j) / static_cast<float>(segments));
    return MeshVertex{{-half.x + 2 * half.x * t.x, 0, -half.z + 2 * half.z * t.y}, {0, 1, 0}, t};
  });
}

void Quad(MeshBuilder& builder, glm::vec3 half) {
  builder.Grid(1, 1, [&](int i, int j) {
    const glm::vec2 t(static_cast<float>(i), static_cast<float>(j));
    return MeshVertex{{-half.x + 2 * half.x * t.x, -half.y + 2 * half.y * t.y, 0}, {0, 0, -1}, t};
  });
}

}  // namespace

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0);
    return;
  }
  // Starting from a real vertex, not zero, keeps the origin out of the box when the mesh lies away
  // from it.
  boundsMin = boundsMax = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

MeshData GenerateMesh(const MeshDescription& description) {
  const MeshDescription d = description.Sanitized();
  const glm::vec3 half = 0.5f * d.size;
  MeshData mesh;
  MeshBuilder builder(mesh);
  switch (d.kind) {
    case MeshKind::Box: BoxFaces(builder, half, 0, 1); break;
    case MeshKind::RoundedBox: BoxFaces(builder, half, d.radius, d.segments); break;
    case MeshKind::Sphere: Sphere(builder, half, d.segments); break;
    case MeshKind::Cylinder: Cylinder(builder, half, d.segments); break;
    case MeshKind::Cone: Cone(builder, half, d.segments); break;
    case MeshKind::Capsule: Capsule(builder, half, d.segments); break;
    case MeshKind::Plane: Plane(builder, half, d.segments); break;
    case MeshKind::Quad: Quad(builder, half); break;
    case MeshKind::Torus: Torus(builder, half.x, d.radius, d.segments); break;
    case MeshKind::Ring: Ring(builder, half.x, d.radius, d.segments); break;
  }
  mesh.ComputeBounds();
  return mesh;
}

}  // namespace engine
