#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ray.h"

namespace engine {

// A perspective (or orthographic) camera looking along its object's +z.
// Screen points are pixels with the origin at the bottom left; the screen size
// is the host's (Input::ScreenSize). The main camera is the enabled one tagged
// "MainCamera".
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  glm::vec4 backgroundColor{0.45f, 0.7f, 0.95f, 1};
  int cullingMask = -1;  // layers drawn
  int depth = 0;         // higher draws later

  static Camera* Main();

  glm::vec2 ScreenSize() const;
  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // x, y in screen pixels; z the distance in front of the camera along its view axis.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // x, y in screen pixels; z the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // Normalised viewport (0..1) forms.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
    v("depth", depth);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace engine
