/*
 * Turns marked scene objects into the shapes a navigation mesh is built from. GatherNavInput
 * visits each source's object and, where asked, the children below it; at most one box per object
 * goes through AddBox, which adds triangles for walkable ground and a flat outline with a height
 * range for other areas. Each box also leaves a hash, and Hash folds these into one number for the
 * whole input.
 */
#include "engine/navigation/nav_input.h"

#include <algorithm>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// The twelve triangles of a box, counter-clockwise seen from outside, over
// the corners numbered by their x, y, z bits.
constexpr int kBoxTriangles[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

uint64_t HashBytes(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three lie
// on one line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A solid box collider's box, else the mesh's bounds; false when it has neither.
bool ShapeOf(const SceneObject& object, glm::vec3& center, glm::vec3& size) {
  // The colliders get a full pass first, so a solid box wins even over a mesh listed before it.
  for (const auto& c : object.Components()) {
    const auto* box = dynamic_cast<const BoxCollider*>(c.get());
    if (box && box->Enabled() && !box->IsTrigger()) {
      center = box->Center();
      size = box->Size();
      return true;
    }
  }
  for (const auto& c : object.Components()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
    if (!mesh || !mesh->Enabled()) continue;
    center = glm::vec3(0);
    size = mesh->mesh.size;
    if (mesh->mesh.kind == MeshKind::Plane) size.y = 0;
    return true;
  }
  return false;
}

// The marked object itself counts while it is active; the parts below it
// count shown or hidden (see NavMeshSource).
void AddShapesOf(const SceneObject& object, NavArea area, bool children, NavInput& input) {
  glm::vec3 center, size;
  if (ShapeOf(object, center, size)) input.AddBox(object.GetTransform().LocalToWorld(), center, size, area);
  if (!children) return;
  for (const Transform* child : object.GetTransform().Children()) {
    // A marked child speaks for itself and its own children.
    if (!child->Object().GetComponent<NavMeshSource>()) AddShapesOf(child->Object(), area, true, input);
  }
}

}  // namespace

void NavInput::AddBox(const glm::mat4& placement, const glm::vec3& center, const glm::vec3& size, NavArea area) {
  glm::vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 4) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 1) ? 0.5f : -0.5f);
    corners[i] = glm::vec3(placement * glm::vec4(center + sign * size, 1));
  }
  // Hashes the placed corners, so moving, turning or resizing the box shows; the area goes into
  // the seed to tell apart equal boxes of different areas.
  shapeHashes.push_back(HashBytes(corners, sizeof corners, static_cast<uint64_t>(area) + 1));
  if (area == NavArea::Walkable) {
    // Must be read before the corners go in: at three floats a vertex, one earlier box leaves 24
    // floats and this one starts at vertex 8.
    const int first = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3& c : corners) vertices.insert(vertices.end(), {c.x, c.y, c.z});
    for (int index : kBoxTriangles) triangles.push_back(first + index);
    return;
  }
  NavObstacle obstacle;
  std::vector<glm::vec2> flat;
  obstacle.minY = obstacle.maxY = corners[0].y;
  for (const glm::vec3& c : corners) {
    flat.emplace_back(c.x, c.z);
    obstacle.minY = std::min(obstacle.minY, c.y);
    obstacle.maxY = std::max(obstacle.maxY, c.y);
  }
  obstacle.outline = ConvexOutline(std::move(flat));
  obstacles.push_back(std::move(obstacle));
}

uint64_t NavInput::Hash() const {
  uint64_t sum = 0;
  // A wrapping sum ignores the order of the shapes and, unlike xor, does not cancel two equal
  // ones.
  for (uint64_t h : shapeHashes) sum += h * 0x9E3779B97F4A7C15ull + (h >> 29);
  return HashBytes(&sum, sizeof sum, shapeHashes.size());
}

NavInput GatherNavInput(const std::vector<const NavMeshSource*>& sources) {
  NavInput input;
  for (const NavMeshSource* source : sources)
    AddShapesOf(source->Object(), source->area, source->includeChildren, input);
  return input;
}

// Andrew's monotone chain.
std::vector<glm::vec2> ConvexOutline(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Needs the sort above, as unique drops only neighbouring repeats; an upright box's eight
  // corners shrink to four points here.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back starts at the last point but one, since the last already ends the lower chain;
  // the bound k + 1 keeps that chain from being popped.
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The way back ends on the first point again, so the repeat is dropped: a square writes five
  // points and keeps four.
  hull.resize(k - 1);
  return hull;
}

}  // namespace engine
