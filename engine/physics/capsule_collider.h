#pragma once
#include "engine/data/enum_json.h"
#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleDirection { X, Y, Z };
ENGINE_ENUM_JSON(CapsuleDirection, "capsule direction", "x", "y", "z")

// `height` is end to end, caps included; the radius scales with the larger of
// the two scale axes across `direction`.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
  }

  ShapeDescription Describe() const override {
    return {ShapeKind::Capsule, glm::vec3(radius, height, 0), static_cast<int>(direction)};
  }
};

}  // namespace engine
