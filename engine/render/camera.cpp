#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/host.h"
#include "engine/core/teardown.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {

// Every camera in creation order, so finding the main one does not search the
// whole world: every world-space canvas and many components ask each frame.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  static const bool resets = [] {
    RegisterTeardownReset([] { cameras.clear(); });
    return true;
  }();
  (void)resets;
  return cameras;
}

}  // namespace

void Camera::OnCreate() { Cameras().push_back(this); }

void Camera::OnDestroy() { std::erase(Cameras(), this); }

Camera* Camera::Main() {
  Host* host = Host::CurrentOrNull();
  if (!host) return nullptr;
  for (Camera* c : Cameras()) {
    const SceneObject& o = c->Object();
    if (&o.GetHost() == host && c->Enabled() && !o.IsAsset() && o.ActiveInHierarchy() && o.Tag() == "MainCamera") {
      return c;
    }
  }
  return nullptr;
}

glm::vec2 Camera::ScreenSize() const {
  Host* host = Host::CurrentOrNull();
  return host ? host->GetInput().ScreenSize() : glm::vec2(1080, 1920);
}

float Camera::Aspect() const {
  const glm::vec2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

// The view looks down +z of the object (left-handed world, y up). GL clip
// space looks down −z, so the view matrix mirrors z.
glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  glm::mat4 world = glm::mat4_cast(t.Rotation());
  world[3] = glm::vec4(t.Position(), 1);
  glm::mat4 view = glm::inverse(world);
  const glm::mat4 flipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
  return flipZ * view;
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * Aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  const glm::vec3 local = glm::vec3(glm::inverse(glm::mat4_cast(GetTransform().Rotation())) *
                                    glm::vec4(world - GetTransform().Position(), 0));
  if (clip.w == 0) return {0, 0, local.z};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec2 s = ScreenSize();
  return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 s = ScreenSize();
  const glm::vec2 ndc = {s.x > 0 ? screen.x / s.x * 2 - 1 : 0, s.y > 0 ? screen.y / s.y * 2 - 1 : 0};
  const glm::mat4 inv = glm::inverse(ViewProjection());
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1, 1);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1, 1);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray r;
  r.origin = glm::vec3(nearPoint);
  r.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
  return r;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Ray r = ScreenPointToRay({screen.x, screen.y});
  // z is the distance along the view axis, so scale by the ray's forward part.
  const float along = glm::dot(r.direction, GetTransform().Forward());
  const float nearDist = glm::dot(r.origin - GetTransform().Position(), GetTransform().Forward());
  const float t = along != 0 ? (screen.z - nearDist) / along : 0;
  return r.GetPoint(t);
}

}  // namespace engine
