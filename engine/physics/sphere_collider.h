#pragma once
#include "engine/physics/collider.h"

namespace engine {

// Scaled by the largest of its object's scale axes, so it stays round.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("radius", radius);
  }

  ShapeDescription Describe() const override { return {ShapeKind::Sphere, glm::vec3(radius, 0, 0), 1}; }
};

}  // namespace engine
