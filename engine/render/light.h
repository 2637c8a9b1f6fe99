#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/enum_json.h"

namespace engine {

enum class LightShadows { None, Soft };
ENGINE_ENUM_JSON(LightShadows, "light shadows", "none", "soft")

// A directional light (the sun) shining along its object's +z. The renderer
// uses the brightest enabled one.
class Light : public Component {
 public:
  glm::vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.65f;  // 0: shadows invisible, 1: shadowed parts show only the ambient colour
  float shadowBias = 0.002f;
  // How far from the camera the shadows reach when they follow the view.
  float shadowDistance = 45;
  // A designer-set area the shadow map covers instead (world centre and size); size 0: follow the view.
  glm::vec3 shadowAreaCenter{0};
  glm::vec3 shadowAreaSize{0};

  glm::vec3 Direction() const;  // unit, the way the light travels
  bool CastsShadows() const { return shadows != LightShadows::None && shadowStrength > 0; }
  // The light of the frame: the brightest enabled one, or null.
  static Light* Main();

  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("intensity", intensity);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("shadowBias", shadowBias);
    v("shadowDistance", shadowDistance);
    v("shadowAreaCenter", shadowAreaCenter);
    v("shadowAreaSize", shadowAreaSize);
  }
};

}  // namespace engine
