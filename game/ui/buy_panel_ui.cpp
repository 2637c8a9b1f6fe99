/*
 * Shows or fades out the purchase offer. Show first stops the running fade and clears the button's
 * listeners, then either hides the panel or fills it in, binds the new action and fades it in. The
 * two paths share one canvas group and one panel object.
 */
#include "game/ui/buy_panel_ui.h"

#include "engine/scene/component_types.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/large_numbers_formater.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyPanelUI);

void BuyPanelUI::Show(bool state, int price, const std::string& spriteFor, const std::string& names, int lvl,
                      bool isActive, const std::function<void()>& eventForPress) {
  // A fade-out left running would switch the panel off in its completion step, even with a new
  // offer already up.
  if (engine::ui::CanvasGroup* group = outOfSpaceui.Get()) engine::KillTweensOf(group);
  // Without its old listeners, a press during the fade-out buys nothing.
  if (engine::ui::Button* button = buttonBuy.Get()) button->onClick.Clear();
  if (state) {
    Hide();
    return;
  }
  ShowOffer(price, spriteFor, names);
  ShowLevelState(lvl, isActive);
  if (eventForPress) {
    if (engine::ui::Button* button = buttonBuy.Get()) button->onClick.Subscribe(this, eventForPress);
  }
  // Both fades run in real time, so they don't depend on the speed of the game clock.
  if (engine::ui::CanvasGroup* group = outOfSpaceui.Get()) engine::ui::DoFade(*group, 1, ShowTime).SetRealTime();
}

void BuyPanelUI::SetAction(const std::function<void()>& eventForPress) {
  if (eventForPress) eventForPress();
}

void BuyPanelUI::Hide() {
  engine::ui::CanvasGroup* group = outOfSpaceui.Get();
  engine::Handle<engine::SceneObject> panel = panelTransform;
  if (!group) {
    // With no group there is nothing to fade, so the panel goes off at once.
    if (panel) panel->SetActive(false);
    return;
  }
  // The panel stays active until alpha reaches 0. The callback holds its own handle copy and needs
  // nothing from this component.
  engine::ui::DoFade(*group, 0, HideTime).SetRealTime().OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void BuyPanelUI::ShowOffer(int price, const std::string& spriteFor, const std::string& names) {
  if (panelTransform) panelTransform->SetActive(true);
  if (textForCoin) textForCoin->text = LargeNumbersFormater::FormatNumber(price, "N0", "N2");
  if (spriteForRes) spriteForRes->sprite = spriteFor;
  if (nameRestaraunt) nameRestaraunt->text = names;
}

void BuyPanelUI::ShowLevelState(int lvl, bool isActive) {
  if (engine::ui::Button* button = buttonBuy.Get()) {
    if (auto* look = button->Object().GetComponent<engine::ui::Image>())
      look->sprite = isActive ? activeButton : dontActive;
    button->SetInteractable(isActive);
  }
  if (coinImage) coinImage->sprite = isActive ? activeCoin : dontActiveCoin;
  if (lvlContainer) lvlContainer->SetActive(!isActive);
  // The level text is left alone when isActive is true, because its container has just been
  // hidden.
  if (!isActive && textLvl) textLvl->text = "NEED LEVEL " + std::to_string(lvl);
}

}  // namespace game
