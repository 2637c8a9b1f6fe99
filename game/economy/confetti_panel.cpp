#include "game/economy/confetti_panel.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConfettiPanel);

void ConfettiPanel::OnStart() {
  if (auto* l = leftConfetti.Get()) l->Stop(true);
  if (auto* r = rightConfetti.Get()) r->Stop(true);
}

void ConfettiPanel::Show() {
  if (auto* l = leftConfetti.Get()) l->Play();
  if (auto* r = rightConfetti.Get()) r->Play();
}

}  // namespace game
