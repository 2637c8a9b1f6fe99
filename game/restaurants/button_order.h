#pragma once
#include "engine/core/event.h"
#include "game/core/improved_behaviour.h"
#include "game/player/i_interactable.h"

namespace game {

// The tappable order button over a client's head. The finger reaches it
// through its collider like any world button; a press raises ClickButton once
// (holding the finger on it does not repeat), and only while CanClick is on.
class ButtonOrder : public ImprovedBehaviour, public IInteractable {
 public:
  engine::Event<> ClickButton;

  template <class V>
  void Reflect(V&) {}

  bool CanClick() const { return canClick_; }
  void SetCanClick(bool value) { canClick_ = value; }

  bool CanBeInteracted() const override { return canClick_; }
  void SetCanBeInteracted(bool value) override { canClick_ = value; }
  void Interact() override;
  void StopInteraction() override { pressed_ = false; }

 private:
  bool canClick_ = false;
  // This press has clicked already.
  bool pressed_ = false;
};

}  // namespace game
