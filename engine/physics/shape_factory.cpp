/*
 * Builds Bullet shapes from a collider's unscaled description and its object's scale. BuildShape
 * drops the signs of the scale and picks a builder; the builders warn about bad sizes through
 * Positive and keep scaled half sizes and radii at or above a small minimum through AtLeastTiny,
 * so odd input still gives a shape rather than none.
 */
#include "engine/physics/shape_factory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/platform/log.h"

namespace engine::physics_internal {
namespace {

constexpr float kSmallestExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

float Positive(float value, const char* what, const std::string& context) {
  if (std::isfinite(value) && value > 0) return value;
  Log::Warning(std::string("PHYSICS: collider ") + what + " must be above zero; using a tiny one", context);
  return kSmallestExtent;
}

// The finite test comes first, as std::max would let a NaN through.
float AtLeastTiny(float value) { return std::isfinite(value) ? std::max(value, kSmallestExtent) : kSmallestExtent; }

std::unique_ptr<btCollisionShape> Box(const glm::vec3& size, const glm::vec3& scale, const std::string& context) {
  glm::vec3 half;
  // Size 2 at scale 3 gives a half extent of 3; a scale of 0 gives 0.001.
  for (int i = 0; i < 3; ++i) half[i] = AtLeastTiny(Positive(size[i], "size", context) * 0.5f * scale[i]);
  // A smallest half extent of 0.1 gets a margin of 0.02; from 0.2 up it is 0.04.
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; small boxes need a smaller one.
  box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> Sphere(float radius, const glm::vec3& scale, const std::string& context) {
  // A sphere cannot stretch: radius 0.5 at scale (1, 2, 1) becomes 1.
  const float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(AtLeastTiny(Positive(radius, "radius", context) * largest));
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis, const glm::vec3& scale,
                                          const std::string& context) {
  if (axis < 0 || axis > 2) {
    Log::Warning("PHYSICS: capsule direction must be x, y or z; using y", context);
    axis = 1;
  }
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = AtLeastTiny(Positive(radius, "radius", context) * across);
  const float total = Positive(height, "height", context) * scale[axis];
  // Bullet's height leaves out the round ends: radius 0.5 and height 2 give a cylinder of 1, and
  // height 0.8 gives 0.
  const float cylinder = std::max(0.0f, total - 2 * r);  // a short capsule is a sphere
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& d, const glm::vec3& lossyScale,
                                             const std::string& context) {
  // A mirrored object has negative scale, which would otherwise end up at the minimum.
  const glm::vec3 scale = glm::abs(lossyScale);
  switch (d.kind) {
    case ShapeKind::Sphere: return Sphere(d.size.x, scale, context);
    case ShapeKind::Capsule: return Capsule(d.size.x, d.size.y, d.axis, scale, context);
    case ShapeKind::Box: break;
  }
  return Box(d.size, scale, context);
}

}  // namespace engine::physics_internal
