#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/render/virtual_camera.h"
#include "game/core/improved_behaviour.h"

namespace game {

// Keeps the horizontal view of the camera on its object across screen shapes:
// content framed for `defaultResolution` shows the same width on a taller
// phone (which sees more above and below) instead of losing its sides.
// `widthOrHeight` 0 keeps the width, 1 the height, values between blend.
// It drives the lens of the virtual camera on its own object, taken when
// created; the main camera's brain hands that lens on to the screen.
class CameraConstantWidth : public ImprovedBehaviour {
 public:
  glm::vec2 defaultResolution{1080, 1920};
  float widthOrHeight = 0;

  template <class V>
  void Reflect(V& v) {
    v("defaultResolution", defaultResolution);
    v("widthOrHeight", widthOrHeight);
  }

  // Angles in degrees; aspect is width over height.
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
  static float CalcHorizontalFov(float vFovInDeg, float aspectRatio);

  float InitialFov() const { return initialFov; }
  float HorizontalFov() const { return horizontalFov; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  float ReadVerticalFov() const;
  void WriteVerticalFov(float degrees);
  float CurrentAspect() const;

  engine::Handle<engine::VirtualCamera> lens;
  float initialFov = 0;
  float horizontalFov = 120;
};

}  // namespace game
