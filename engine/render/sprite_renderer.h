#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

// A picture on a quad in the world: the object's xy plane facing −z, or
// turned to the camera (billboard). Drawn after opaque geometry, back to front
// (lower sortingOrder first). The material's colour multiplies `color`; its
// "_RingArc" / "_Arc1" cut the picture to an arc round its centre (radial fill).
class SpriteRenderer : public Component {
 public:
  std::string sprite;  // ImageLibrary sprite name; empty: a white square
  glm::vec4 color{1, 1, 1, 1};
  bool billboard = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 100;  // the sprite's pixel size over this is its size in world units
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  Material material = SpriteMaterial();

  static Material SpriteMaterial() {
    Material m;
    m.shader = ShaderKind::Sprite;
    return m;
  }
  Material& GetMaterial() { return material; }
  // World size of the quad before the object's scale.
  glm::vec2 LocalSize() const;

  template <class V>
  void Reflect(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("billboard", billboard);
    v("sortingOrder", sortingOrder);
    v("pixelsPerUnit", pixelsPerUnit);
    v("flipX", flipX);
    v("flipY", flipY);
    v("additive", additive);
    v("material", material);
  }
};

}  // namespace engine
