#pragma once
#include <glm/glm.hpp>

#include "engine/render/render_settings.h"

namespace engine {

class Camera;
class Light;

// Everything a frame is drawn with, gathered once before drawing: the view,
// the look of the level and the sun. Built without GL, so it can be tested.
struct FrameView {
  glm::ivec2 targetSize{0};  // the surface, where the interface goes
  glm::ivec2 sceneSize{0};   // the 3D scene's buffer (render scale applied)
  bool hasCamera = false;
  glm::mat4 view{1}, projection{1}, viewProjection{1};
  glm::vec3 cameraPosition{0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  int cullingMask = -1;

  SkyMode skyMode = SkyMode::Gradient;
  glm::vec3 skyTop{0}, skyHorizon{0}, skyBottom{0}, skySolid{0};
  glm::vec4 fog{0};  // mode (0 off, 1 linear, 2 exp, 3 exp²), start, end, density
  glm::vec3 fogColor{0};
  glm::vec3 ambient{0};
  bool postProcessing = false;
  float renderScale = 1;

  bool hasLight = false;
  glm::vec3 toLight{0, 1, 0};  // unit, towards the sun
  glm::vec3 lightColor{1};     // colour × intensity
  float shadowStrength = 0;    // 0: no shadow pass
  float shadowBias = 0.002f;
  glm::mat4 shadowMatrix{1};  // world to the shadow map's [0,1] texture space and depth
  glm::mat4 lightViewProjection{1};
  float shadowTexelWorld = 0;  // one shadow-map texel in world units
  int shadowMapSize = 2048;    // the map's side in texels (see ShadowMapSizeFor)

  // The colour the frame starts from before anything is drawn.
  glm::vec3 ClearColor() const { return skyMode == SkyMode::Solid ? skySolid : skyHorizon; }
};

inline constexpr int kShadowMapSize = 2048;
inline constexpr int kSmallShadowMapSize = 1024;

// The shadow map's side for a scene buffer: the small map for a scene at most
// that many pixels on its longer side. A shadow texel then covers about as
// many pixels on screen as the large map's does on a scene twice the size,
// so shadows look the same at every size, and small screens (the software
// rasteriser's) fill a quarter of the texels.
int ShadowMapSizeFor(glm::ivec2 sceneSize);

// Gathers the view from the camera (null: interface only), the settings
// (null: defaults) and the sun (null: ambient light only).
FrameView MakeFrameView(const Camera* camera, const RenderSettings* settings, const Light* light,
                        glm::ivec2 targetSize);

}  // namespace engine
