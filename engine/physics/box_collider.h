/*
 * A collider whose own state is a size vector, set through the base's Change, reflected after the
 * base's fields and returned by Describe.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& value) { Change(size_, value); }

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("size", size_);
  }

  ShapeDescription Describe() const override { return {ShapeKind::Box, size_, 1}; }

 private:
  glm::vec3 size_{1};
};

}  // namespace engine
