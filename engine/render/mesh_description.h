#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/data/enum_json.h"

namespace engine {

enum class MeshKind { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane, Quad, Torus, Ring };
ENGINE_ENUM_JSON(MeshKind, "mesh kind", "box", "roundedBox", "sphere", "cylinder", "cone", "capsule", "plane", "quad",
                 "torus", "ring")

// A procedural mesh named by its kind and sizes, so scene files can describe
// meshes and equal descriptions share one cached mesh. Every kind is centred
// on the origin (the plane and quad lie at height 0 / depth 0).
//  box, roundedBox: size = full extents; radius = bevel radius; segments = bevel steps
//  sphere: size = diameters (an ellipsoid when they differ); segments = around
//  cylinder, cone, capsule: size.x/.z = diameters, size.y = full height; segments = around
//  plane: size.x by size.z in the xz plane facing +y; segments = cells per side
//  quad: size.x by size.y in the xy plane facing −z (towards a camera looking down +z)
//  torus: size.x = outer diameter, radius = tube radius; ring: flat annulus in the xz
//  plane, size.x = outer diameter, radius = band width. Around the ring, u runs 0..1
//  clockwise seen from above, starting at +z, so an arc fill can cut it.
struct MeshDescription {
  MeshKind kind = MeshKind::Box;
  glm::vec3 size{1, 1, 1};
  float radius = 0.1f;
  int segments = 16;

  // Text that equal descriptions share; the cache key.
  std::string Key() const;
  // Segments and sizes clamped to what the generator can build.
  MeshDescription Sanitized() const;
  bool operator==(const MeshDescription&) const = default;

  template <class V>
  void Reflect(V& v) {
    v("kind", kind);
    v("size", size);
    v("radius", radius);
    v("segments", segments);
  }
};

}  // namespace engine
