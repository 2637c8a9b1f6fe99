/*
 * Converts between screen positions and the spaces of canvases and elements. A screen point
 * becomes a ray in canvas space, which is then met with the element's plane; the way back projects
 * through the camera for world-space canvases.
 */
#include "engine/ui/screen_point.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool PointerRay(const Canvas& canvas, glm::vec2 screen, Ray& ray) {
  if (!canvas.IsWorldSpace()) {
    ray.origin = {screen.x, screen.y, 0};
    ray.direction = {0, 0, 1};
    return true;
  }
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  ray = camera->ScreenPointToRay(screen);
  return true;
}

bool PlaneHit(const glm::mat4& world, const Ray& ray, bool frontOnly, glm::vec2& local) {
  const glm::mat4 inverse = glm::inverse(world);
  const glm::vec3 o = glm::vec3(inverse * glm::vec4(ray.origin, 1));
  // With w at 0 the matrix's translation leaves the direction alone.
  const glm::vec3 d = glm::vec3(inverse * glm::vec4(ray.direction, 0));
  if (std::abs(d.z) < 1e-9f) return false;
  // Solves o.z + t * d.z = 0: o.z 10 and d.z -2 give t 5.
  const float t = -o.z / d.z;
  if (frontOnly && t < 0) return false;
  const glm::vec3 p = o + d * t;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = {p.x, p.y};
  return true;
}

bool ScreenToLocalPoint(RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
  const Canvas* canvas = Canvas::RootOf(rect.Object());
  Ray ray;
  if (!canvas || !PointerRay(*canvas, screen, ray)) return false;
  // Brings the chain of transforms up to date, or the matrix below could still hold an earlier
  // placement.
  rect.ApplyChain();
  return PlaneHit(rect.GetTransform().LocalToWorld(), ray, canvas->IsWorldSpace(), local);
}

glm::vec3 CanvasToScreen(const Canvas& canvas, const Camera* camera, const glm::vec3& point) {
  if (!canvas.IsWorldSpace() || !camera) return {point.x, point.y, 0};
  return camera->WorldToScreenPoint(point);
}

}  // namespace engine::ui
