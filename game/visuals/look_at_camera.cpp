/*
 * Holds three independent components: one turns a sign with the camera in late update, one spins
 * an element with an endless tween, and one destroys its object after a delay. The last two start
 * their work in OnEnable.
 */
#include "game/visuals/look_at_camera.h"

#include "engine/core/host.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"
#include "engine/tween/tween.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LookAtCAmera);
ENGINE_REGISTER_COMPONENT(UIRoation);
ENGINE_REGISTER_COMPONENT(AutoDestroy);

void LookAtCAmera::OnCreate() {
  // Looked up once; if the handle stays empty, OnLateUpdate leaves the rotation alone.
  if (engine::Camera* main = engine::Camera::Main()) cameraTransform = &main->Object();
}

void LookAtCAmera::OnLateUpdate() {
  engine::SceneObject* cam = cameraTransform.Get();
  if (!cam) return;
  engine::Transform& t = GetTransform();
  glm::vec3 d = cam->GetTransform().Position() - t.Position();
  const float length = glm::length(d);
  // The length test avoids a division by zero when the sign and the camera share a position.
  d = length > 0.00001f ? d / length : glm::vec3(0);
  // With the sign at the origin and the camera at z = -10, d is (0, 0, -1) and the point looked at
  // is (0, 0, 1).
  t.LookAt(t.Position() - d);
}

void UIRoation::OnEnable() {
  engine::Handle<engine::SceneObject> self(&Object());
  // One turn of rotationSpeed degrees a second, relative and endless, so each
  // loop continues where the last one ended.
  engine::Tween::To([self] { return self ? self->GetTransform().LocalEulerAngles().z : 0.0f; },
                    [self, start = GetTransform().LocalEulerAngles(), turned = 0.0f](float z) mutable {
                      if (!self) return;
                      turned = z;
                      // Only z follows the tween; x and y keep the values captured on enabling.
                      self->GetTransform().SetLocalEulerAngles({start.x, start.y, turned});
                    },
                    rotationSpeed, 1)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetTarget(GetTransform());
}

// The tween never ends by itself, and without this each new enabling would add another one.
void UIRoation::OnDisable() { engine::KillTweensOf(GetTransform()); }

void AutoDestroy::OnEnable() { StartRoutine(DestroyLater()); }

engine::Routine AutoDestroy::DestroyLater() {
  co_await engine::WaitSeconds(delayInSeconds);
  engine::Host::Current().Destroy(&Object());
}

}  // namespace game
