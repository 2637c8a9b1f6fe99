#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its object's unscaled space; the world turns it into
// a physics shape with the object's scale applied.
struct ShapeDescription {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1};  // box: full size; sphere: x = radius; capsule: x = radius, y = full height
  int axis = 1;       // capsule: 0 = x, 1 = y, 2 = z
  friend bool operator==(const ShapeDescription&, const ShapeDescription&) = default;
};

}  // namespace engine
