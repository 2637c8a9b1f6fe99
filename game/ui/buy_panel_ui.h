#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"

namespace game {

// The purchase panel of a closed restaurant: picture, name, price, and a buy
// button that works only from the required player level on. An open
// restaurant hides it.
class BuyPanelUI : public ImprovedBehaviour {
 public:
  static constexpr float HideTime = 0.2f;
  static constexpr float ShowTime = 0.5f;

  engine::Handle<engine::ui::CanvasGroup> outOfSpaceui;
  engine::Handle<engine::ui::Button> buttonBuy;
  engine::Handle<engine::ui::Text> textForCoin;
  engine::Handle<engine::SceneObject> panelTransform;
  engine::Handle<engine::ui::Image> spriteForRes;
  std::string activeButton;
  std::string dontActive;
  engine::Handle<engine::ui::Image> coinImage;
  std::string activeCoin;
  std::string dontActiveCoin;
  engine::Handle<engine::ui::Text> nameRestaraunt;
  engine::Handle<engine::SceneObject> lvlContainer;
  engine::Handle<engine::ui::Text> textLvl;

  template <class V>
  void Reflect(V& v) {
    v("outOfSpaceui", outOfSpaceui);
    v("buttonBuy", buttonBuy);
    v("textForCoin", textForCoin);
    v("panelTransform", panelTransform);
    v("spriteForRes", spriteForRes);
    v("activeButton", activeButton);
    v("dontActive", dontActive);
    v("coinImage", coinImage);
    v("activeCoin", activeCoin);
    v("dontActiveCoin", dontActiveCoin);
    v("nameRestaraunt", nameRestaraunt);
    v("lvlContainer", lvlContainer);
    v("textLvl", textLvl);
  }

  // state: the restaurant is open (the panel fades away). Otherwise the panel
  // shows the offer; isActive: the player has level `lvl`. The buy button
  // carries exactly `eventForPress` afterwards (nothing when the panel hides).
  void Show(bool state, int price, const std::string& spriteFor, const std::string& names, int lvl, bool isActive,
            const std::function<void()>& eventForPress);
  void SetAction(const std::function<void()>& eventForPress);

 private:
  void Hide();
  void ShowOffer(int price, const std::string& spriteFor, const std::string& names);
  void ShowLevelState(int lvl, bool isActive);
};

}  // namespace game
