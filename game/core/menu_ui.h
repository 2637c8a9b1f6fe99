#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/scene_singleton.h"
#include "game/economy/confetti_panel.h"

namespace game {

// The registry of the main interface panels. It connects the end of a level to
// the win and lose screens. The panels themselves come with the screens.
class MenuUI : public SceneSingleton<MenuUI> {
 public:
  engine::Handle<engine::SceneObject> uiHolder;
  engine::Handle<ConfettiPanel> confettiPanel;
  engine::Event<> OnCrateBuyed;

  engine::SceneObject* UIHolder() const { return uiHolder.Get(); }
  ConfettiPanel* GetConfettiPanel() const { return confettiPanel.Get(); }
  // Raises OnCrateBuyed while gameplay input is accepted.
  void BuyCrate();

  template <class V>
  void Reflect(V& v) {
    v("uiHolder", uiHolder);
    v("confettiPanel", confettiPanel);
  }

 protected:
  void OnStart() override;

 private:
  void Init();
  void OnLevelEnd(bool playerWon);
};

}  // namespace game
