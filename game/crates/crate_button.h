#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"
#include "game/crates/button_level_stage.h"
#include "game/crates/button_property.h"
#include "game/player/i_interactable.h"

namespace game {

// A world-space buy button of a crate platform. A press (repeated while the
// finger stays, at most one per `time` seconds) announces the record it sells
// by; the platform does the purchase. Shows the price, tier and progress; the
// price turns `unaffordableColor` while the coins do not cover it.
class CrateButton : public ImprovedBehaviour, public IInteractable {
 public:
  static constexpr float PressScaleTime = 0.1f;

  engine::Handle<engine::ParticleSystem> pushVFX;
  engine::Handle<engine::ui::Text> price;
  engine::Handle<engine::ui::Text> lvl;
  engine::Handle<engine::ui::Text> count;
  engine::Handle<engine::SceneObject> buttonContainer;
  glm::vec3 sizeToClick{0.7f, 0.7f, 0.7f};
  glm::vec4 affordableColor{1, 1, 1, 1};
  glm::vec4 unaffordableColor{1, 0.36f, 0.32f, 1};
  // The record the button sells by; shared with its platform and the save.
  std::shared_ptr<ButtonProperty> resourceType;
  ButtonlevelStage stageLevel;
  glm::vec3 sizeBack{1, 1, 1};
  float interactTimer = 0;
  const float time = 0.15f;
  engine::Event<std::shared_ptr<ButtonProperty>> OnInteracted;

  template <class V>
  void Reflect(V& v) {
    v("pushVFX", pushVFX);
    v("price", price);
    v("lvl", lvl);
    v("count", count);
    v("buttonContainer", buttonContainer);
    v("sizeToClick", sizeToClick);
    v("affordableColor", affordableColor);
    v("unaffordableColor", unaffordableColor);
  }

  bool CanBeInteracted() const override { return canBeInteracted_; }
  void SetCanBeInteracted(bool value) override { canBeInteracted_ = value; }
  void Interact() override;
  void StopInteraction() override {}

  const std::shared_ptr<ButtonProperty>& ResourceType() const { return resourceType; }
  // Adopts the record; a stored fifth tier is sold as the fourth.
  void Load(std::shared_ptr<ButtonProperty> prop);
  void SetLevelStageButton(const ButtonlevelStage& levelOnButton);
  void UpdateUI();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void PlayPressAnimation();
  void ShowAffordability(int balance);

  bool canBeInteracted_ = true;
};

}  // namespace game
