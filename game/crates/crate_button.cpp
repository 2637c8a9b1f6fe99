#include "game/crates/crate_button.h"

#include <string>
#include <utility>

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CrateButton);

void CrateButton::OnStart() {
  if (engine::SceneObject* container = buttonContainer.Get()) sizeBack = container->GetTransform().LocalScale();
  // Every change of the balance (earnings, purchases, the score screen) may
  // bring the price within reach or take it out of reach.
  SLS::Data().Game.Coins.OnValueChanged.Subscribe(this, [this](int balance) { ShowAffordability(balance); });
  ShowAffordability(SLS::Data().Game.Coins.Value());
}

void CrateButton::OnUpdate() { interactTimer -= Object().GetHost().GetClock().DeltaTime(); }

void CrateButton::Interact() {
  if (interactTimer > 0) return;
  OnInteracted.Raise(resourceType);
  UpdateUI();
  if (engine::ParticleSystem* vfx = pushVFX.Get()) vfx->Play();
  interactTimer = time;
  PlayPressAnimation();
}

// Presses come faster than the animation ends; each one starts it afresh.
void CrateButton::PlayPressAnimation() {
  engine::SceneObject* container = buttonContainer.Get();
  if (!container) return;
  engine::Transform& t = container->GetTransform();
  engine::KillTweensOf(t);
  engine::Handle<engine::SceneObject> target(container);
  const glm::vec3 rest = sizeBack;
  engine::DoScale(t, sizeToClick, PressScaleTime).OnComplete([target, rest] {
    if (engine::SceneObject* c = target.Get()) engine::DoScale(c->GetTransform(), rest, PressScaleTime);
  });
}

void CrateButton::Load(std::shared_ptr<ButtonProperty> prop) {
  resourceType = std::move(prop);
  if (resourceType && resourceType->TierRes == ResourceTier::Fifth) resourceType->TierRes = ResourceTier::Fourth;
}

void CrateButton::SetLevelStageButton(const ButtonlevelStage& levelOnButton) {
  stageLevel = levelOnButton;
  UpdateUI();
}

void CrateButton::UpdateUI() {
  // Until the platform loads the button, its labels keep the designer text.
  if (!resourceType) return;
  const bool top = resourceType->TierRes == ButtonProperty::TopTier;
  if (lvl) lvl->text = "Lvl " + std::to_string(static_cast<int>(resourceType->TierRes) + 1);
  if (price) price->text = std::to_string(stageLevel.Price);
  ShowAffordability(SLS::Data().Game.Coins.Value());
  if (count)
    count->text = top ? std::string("MAX")
                      : std::to_string(resourceType->CountBuy) + "/" + std::to_string(stageLevel.CountToLevel) + " ";
}

// Until the platform loads the button, its designer price stays uncoloured.
void CrateButton::ShowAffordability(int balance) {
  if (!resourceType || !price) return;
  price->color = balance >= stageLevel.Price ? affordableColor : unaffordableColor;
}

}  // namespace game
