#pragma once
#include <glm/glm.hpp>

#include "engine/data/array.h"

namespace engine {

struct GradientKey {
  float time = 0;  // 0..1
  glm::vec4 color{1};

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("color", color);
  }
};

// Colour over a 0..1 span, linear between keys (which may come in any order)
// and held beyond the first and last. No keys: white.
struct ColorGradient {
  Array<GradientKey> keys;

  glm::vec4 Evaluate(float t) const;
  static ColorGradient FromTo(const glm::vec4& from, const glm::vec4& to);

  template <class V>
  void Reflect(V& v) {
    v("keys", keys);
  }
};

}  // namespace engine
