/*
 * Gathers the render settings, camera and main light into one FrameView. The steps build on each
 * other: the settings give the render scale, which sets the scene size and then the shadow map
 * size, and fitting the shadows needs that size as well as the camera's view matrix.
 */
#include "engine/render/frame_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace engine {
namespace {

void TakeSettings(FrameView& f, const RenderSettings& s) {
  f.skyMode = s.sky;
  f.skyTop = glm::vec3(s.skyTop);
  f.skyHorizon = glm::vec3(s.skyHorizon);
  f.skyBottom = glm::vec3(s.skyBottom);
  f.skySolid = glm::vec3(s.skyColor);
  // The first component is the mode plus one, so a mode with value 0 is stored as 1. With fog off
  // the field keeps its default.
  if (s.fog) f.fog = {1.0f + static_cast<float>(s.fogMode), s.fogStart, s.fogEnd, s.fogDensity};
  f.fogColor = glm::vec3(s.fogColor);
  f.ambient = glm::vec3(s.ambientColor);
  f.postProcessing = s.postProcessing;
  f.renderScale = s.ClampedRenderScale();
}

void TakeCamera(FrameView& f, const Camera& c) {
  f.hasCamera = true;
  f.view = c.ViewMatrix();
  f.projection = c.ProjectionMatrix();
  f.viewProjection = f.projection * f.view;
  const Transform& t = c.GetTransform();
  f.cameraPosition = t.Position();
  f.cameraRight = t.Right();
  f.cameraUp = t.Up();
  f.cameraForward = t.Forward();
  f.cullingMask = c.cullingMask;
}

// A sphere round the part of the view the shadows cover: the designer's area,
// or the camera's frustum out to the light's shadow distance.
void ShadowSphere(const FrameView& f, const Camera* camera, const Light& light, glm::vec3& centre, float& radius) {
  if (glm::length(light.shadowAreaSize) > 0) {
    centre = light.shadowAreaCenter;
    // Half the diagonal, so the sphere encloses the whole area from any light angle; a size of
    // length 30 gives radius 15.
    radius = 0.5f * glm::length(light.shadowAreaSize);
    return;
  }
  const float nearClip = camera ? camera->nearClip : 0.3f;
  // The shadow range is at least one unit deep unless the camera's far plane is nearer: with
  // nearClip 0.3 and farClip 1000, a shadowDistance of 0 gives 1.3.
  const float farClip = camera ? std::min(camera->farClip, std::max(light.shadowDistance, nearClip + 1)) : 50.0f;
  const float aspect = f.targetSize.y > 0 ? static_cast<float>(f.targetSize.x) / static_cast<float>(f.targetSize.y) : 1;
  glm::mat4 projection =
      glm::perspective(glm::radians(camera ? camera->fieldOfView : 60.0f), aspect, nearClip, farClip);
  if (camera && camera->orthographic) {
    const float h = camera->orthographicSize, w = h * aspect;
    projection = glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  const glm::mat4 inverse = glm::inverse(projection * f.view);
  glm::vec3 corners[8];
  centre = glm::vec3(0);
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs of a clip-space corner: i = 5 gives (1, -1, 1). Dividing by w
    // below undoes the perspective.
    const glm::vec4 p = inverse * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    corners[i] = glm::vec3(p) / p.w;
    centre += corners[i] / 8.0f;
  }
  // The farthest corner sets the radius. It depends on the frustum's shape and not on where the
  // camera looks, so apart from rounding the texel size holds steady as the camera turns.
  radius = 0;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
}

// An orthographic light view round the sphere, moved in whole texels so the
// shadows do not shimmer as the camera moves.
void FitShadows(FrameView& f, const Camera* camera, const Light& light) {
  glm::vec3 centre;
  float radius;
  ShadowSphere(f, camera, light, centre, radius);
  // Keeps the texel size and the light's volume above zero.
  radius = std::max(radius, 1.0f);
  const glm::vec3 dir = -f.toLight;
  // lookAt breaks down when the up vector is parallel to the view, so a nearly vertical light uses
  // z instead.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float behind = radius + 60;  // casters out of view (a tall building) still shade it
  glm::mat4 lightView = glm::lookAt(centre - dir * behind, centre, up);
  const float texel = 2 * radius / static_cast<float>(f.shadowMapSize);
  // The world origin serves as a fixed reference. With radius 32 and a 1024 map a texel is 0.0625;
  // an origin at x = 3.30 snaps to 3.25, and the whole view shifts by -0.05.
  glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightView;
  const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, behind + radius);
  f.lightViewProjection = lightProjection * lightView;
  // Maps clip space from -1..1 to 0..1 on all three axes, so depth can be compared with the shadow
  // map too.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  f.shadowMatrix = toTexture * f.lightViewProjection;
  f.shadowTexelWorld = texel;
}

void TakeLight(FrameView& f, const Camera* camera, const Light& light) {
  f.hasLight = true;
  // Must be set before FitShadows, which takes the light's direction from it.
  f.toLight = -light.Direction();
  f.lightColor = glm::vec3(light.color) * std::max(0.0f, light.intensity);
  f.shadowBias = light.shadowBias;
  if (!light.CastsShadows()) return;
  f.shadowStrength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
  FitShadows(f, camera, light);
}

}  // namespace

int ShadowMapSizeFor(glm::ivec2 sceneSize) {
  return std::max(sceneSize.x, sceneSize.y) <= kSmallShadowMapSize ? kSmallShadowMapSize : kShadowMapSize;
}

FrameView MakeFrameView(const Camera* camera, const RenderSettings* settings, const Light* light,
                        glm::ivec2 targetSize) {
  FrameView f;
  // At least one pixel each way, so a zero-sized target cannot cause a division by zero later.
  f.targetSize = glm::max(targetSize, glm::ivec2(1));
  if (settings) {
    TakeSettings(f, *settings);
  } else {
    TakeSettings(f, RenderSettings{});
  }
  // A 1080×1920 target at scale 0.75 gives 810×1440; the lower bound catches sizes that round to
  // 0.
  f.sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(f.targetSize) * f.renderScale)), glm::ivec2(1));
  f.shadowMapSize = ShadowMapSizeFor(f.sceneSize);
  if (camera) TakeCamera(f, *camera);
  if (light) {
    TakeLight(f, camera, *light);
  } else {
    f.lightColor = glm::vec3(0);  // only the ambient colour lights the scene
  }
  return f;
}

}  // namespace engine
