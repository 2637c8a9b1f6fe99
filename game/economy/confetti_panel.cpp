#include "game/economy/confetti_panel.h"

#include "engine/render/camera.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConfettiPanel);

void ConfettiPanel::OnStart() {
  if (auto* l = leftConfetti.Get()) l->Stop(true);
  if (auto* r = rightConfetti.Get()) r->Stop(true);
}

// Confetti is drawn in the world, so the panel first steps in front of the
// camera, where it reads as a screen effect.
void ConfettiPanel::Show() {
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Transform& view = camera->GetTransform();
    GetTransform().SetPositionAndRotation(view.Position() + view.Forward() * 10.0f, view.Rotation());
  }
  if (auto* l = leftConfetti.Get()) l->Play();
  if (auto* r = rightConfetti.Get()) r->Play();
}

}  // namespace game
