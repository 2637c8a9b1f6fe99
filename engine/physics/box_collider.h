#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("size", size);
  }

  ShapeDescription Describe() const override { return {ShapeKind::Box, size, 1}; }
};

}  // namespace engine
