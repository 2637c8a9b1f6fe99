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
  float Radius() const { return radius_; }
  void SetRadius(float value) { Change(radius_, value); }
  float Height() const { return height_; }
  void SetHeight(float value) { Change(height_, value); }
  CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection value) { Change(direction_, value); }

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
  }

  ShapeDescription Describe() const override {
    return {ShapeKind::Capsule, glm::vec3(radius_, height_, 0), static_cast<int>(direction_)};
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
