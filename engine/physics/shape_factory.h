#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/physics/shape_description.h"

class btCollisionShape;

namespace engine::physics_internal {

// A Bullet shape in world units for an object of this lossy scale. Sizes that
// are not positive are logged (naming `context`) and replaced by a small one;
// a zero scale (an object popping in) gives a tiny shape without a line.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& description, const glm::vec3& lossyScale,
                                             const std::string& context);

}  // namespace engine::physics_internal
