#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/scene_singleton.h"
#include "game/economy/confetti_panel.h"
#include "game/ui/buttons_switch_ui.h"
#include "game/ui/buy_panel_ui.h"
#include "game/ui/out_of_space_ui.h"

namespace game {

// The registry of the main interface panels. It connects the end of a level to
// the win and lose screens. The panels themselves come with the screens.
class MenuUI : public SceneSingleton<MenuUI> {
 public:
  engine::Handle<engine::SceneObject> uiHolder;
  engine::Handle<ConfettiPanel> confettiPanel;
  // The buying pieces other objects reach through the menu.
  engine::Handle<OutOfSpaceUI> outOfSpaceUI;
  engine::Handle<OutOfSpaceUI> noMoneyText;
  engine::Handle<BuyPanelUI> panelForBuy;
  engine::Handle<ButtonsSwitchUI> switchUIButtons;
  engine::Handle<engine::ui::Button> buyButton;
  engine::Event<> OnCrateBuyed;

  engine::SceneObject* UIHolder() const { return uiHolder.Get(); }
  ConfettiPanel* GetConfettiPanel() const { return confettiPanel.Get(); }
  OutOfSpaceUI* GetOutOfSpaceUI() const { return outOfSpaceUI.Get(); }
  OutOfSpaceUI* GetNoMoneyUI() const { return noMoneyText.Get(); }
  BuyPanelUI* GetBuyPanel() const { return panelForBuy.Get(); }
  ButtonsSwitchUI* GetSwitchUI() const { return switchUIButtons.Get(); }
  // Raises OnCrateBuyed while gameplay input is accepted.
  void BuyCrate();

  template <class V>
  void Reflect(V& v) {
    v("uiHolder", uiHolder);
    v("confettiPanel", confettiPanel);
    v("outOfSpaceUI", outOfSpaceUI);
    v("noMoneyText", noMoneyText);
    v("panelForBuy", panelForBuy);
    v("switchUIButtons", switchUIButtons);
    v("buyButton", buyButton);
  }

 protected:
  void OnStart() override;

 private:
  void Init();
  void OnLevelEnd(bool playerWon);
};

}  // namespace game
