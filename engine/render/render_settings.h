#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/enum_json.h"

namespace engine {

enum class SkyMode { Gradient, Solid };
ENGINE_ENUM_JSON(SkyMode, "sky mode", "gradient", "solid")
enum class FogMode { Linear, Exponential, ExponentialSquared };
ENGINE_ENUM_JSON(FogMode, "fog mode", "linear", "exponential", "exponentialSquared")

// The look of a level: sky, fog, ambient ("shadow") colour, render scale and
// post-processing. One per level scene; the last enabled one found is used.
class RenderSettings : public Component {
 public:
  SkyMode sky = SkyMode::Gradient;
  glm::vec4 skyTop{0.38f, 0.62f, 0.95f, 1};
  glm::vec4 skyHorizon{0.80f, 0.90f, 1.0f, 1};
  glm::vec4 skyBottom{0.93f, 0.89f, 0.82f, 1};
  glm::vec4 skyColor{0.55f, 0.75f, 0.95f, 1};  // the solid sky
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  float fogStart = 0;
  float fogEnd = 200;
  float fogDensity = 0.01f;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  // What faces turned from the sun and shadowed ground show.
  glm::vec4 ambientColor{0.42f, 0.48f, 0.63f, 1};
  float renderScale = 1;  // 0.5..1: the 3D scene drawn smaller, then scaled up
  bool postProcessing = false;

  float ClampedRenderScale() const;
  // The active settings: the last enabled one found, or null.
  static RenderSettings* Active();

  template <class V>
  void Reflect(V& v) {
    v("sky", sky);
    v("skyTop", skyTop);
    v("skyHorizon", skyHorizon);
    v("skyBottom", skyBottom);
    v("skyColor", skyColor);
    v("fog", fog);
    v("fogMode", fogMode);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
    v("fogDensity", fogDensity);
    v("fogColor", fogColor);
    v("ambientColor", ambientColor);
    v("renderScale", renderScale);
    v("postProcessing", postProcessing);
  }
};

}  // namespace engine
