/*
 * Derives a horizontal angle from the lens's starting vertical angle and the design aspect, then
 * rewrites the vertical angle every frame to suit the current aspect. Without a virtual camera the
 * start and update steps return early.
 */
#include "game/visuals/camera_constant_width.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraConstantWidth);

namespace {
// Degree/radian factors in single precision, like the camera's angles.
constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979f;
}  // namespace

// Half-angle tangents scale with the view's sides: 90 degrees at aspect 0.5 gives tan 45 / 0.5 =
// 2, so about 126.9 degrees vertically.
float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float hFovInRads = hFovInDeg * Deg2Rad;
  const float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
  return vFovInRads * Rad2Deg;
}

float CameraConstantWidth::CalcHorizontalFov(float vFovInDeg, float aspectRatio) {
  const float vFovInRads = vFovInDeg * Deg2Rad;
  const float hFovInRads = 2 * std::atan(std::tan(vFovInRads / 2) * aspectRatio);
  return hFovInRads * Rad2Deg;
}

void CameraConstantWidth::OnCreate() {
  lens = Object().GetComponent<engine::VirtualCamera>();
  if (!lens)
    engine::Log::Warning("VISUALS: CameraConstantWidth needs a virtual camera on its object; the view is left as it is",
                         Name());
}

void CameraConstantWidth::OnStart() {
  if (!lens) return;
  // The default 1080 by 1920 gives 0.5625; a height of zero or less falls back to a square.
  const float targetAspect = defaultResolution.y > 0 ? defaultResolution.x / defaultResolution.y : 1.0f;
  // This must be read before the first OnUpdate, which overwrites the same lens field.
  initialFov = ReadVerticalFov();
  horizontalFov = CalcHorizontalFov(initialFov, targetAspect);
}

void CameraConstantWidth::OnUpdate() {
  if (!lens) return;
  const float constantWidthFov = CalcVerticalFov(horizontalFov, CurrentAspect());
  // With a constant-width angle of 70, an initial angle of 60 and widthOrHeight 0.25, the result
  // is 70 - 10 * 0.25 = 67.5.
  WriteVerticalFov(constantWidthFov + (initialFov - constantWidthFov) * std::clamp(widthOrHeight, 0.0f, 1.0f));
}

// Dereferences the lens unchecked, so callers test it first.
float CameraConstantWidth::ReadVerticalFov() const { return lens->lens.fieldOfView; }

void CameraConstantWidth::WriteVerticalFov(float degrees) {
  if (engine::VirtualCamera* view = lens.Get()) view->lens.fieldOfView = degrees;
}

float CameraConstantWidth::CurrentAspect() const { return lens->Aspect(); }

}  // namespace game
