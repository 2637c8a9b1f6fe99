#pragma once
#include <glm/glm.hpp>

#include "engine/render/camera.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// The pointer's ray in the canvas's space: straight into the screen for a
// screen-space canvas, from the main camera for a world-space one. False when
// a world-space canvas has no main camera.
bool PointerRay(const Canvas& canvas, glm::vec2 screen, Ray& ray);
// Where the ray meets the plane z = 0 of a world matrix, in that plane's
// coordinates. False when it runs along the plane or (frontOnly) meets it behind.
bool PlaneHit(const glm::mat4& world, const Ray& ray, bool frontOnly, glm::vec2& local);
// The screen point on the element's plane, in the element's own space.
bool ScreenToLocalPoint(RectTransform& rect, glm::vec2 screen, glm::vec2& local);
// A point of the canvas's space on the screen (x, y pixels; z the depth in
// front of the camera for world space, 0 for screen space).
glm::vec3 CanvasToScreen(const Canvas& canvas, const Camera* camera, const glm::vec3& point);

}  // namespace engine::ui
