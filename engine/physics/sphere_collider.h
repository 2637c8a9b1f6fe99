#pragma once
#include "engine/physics/collider.h"

namespace engine {

// Scaled by the largest of its object's scale axes, so it stays round.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float value) { Change(radius_, value); }

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("radius", radius_);
  }

  ShapeDescription Describe() const override { return {ShapeKind::Sphere, glm::vec3(radius_, 0, 0), 1}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
