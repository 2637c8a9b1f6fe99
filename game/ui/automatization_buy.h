#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/scene_singleton.h"

namespace game {

// The automation buy button of the menu. The restaurant in view listens to
// its press and does the purchase.
class AutomatizationBuy : public SceneSingleton<AutomatizationBuy> {
 public:
  engine::Handle<engine::SceneObject> buttonRef;
  engine::Handle<engine::ui::Text> textCost;
  engine::Handle<engine::ui::Text> textForLevel;
  engine::Handle<engine::SceneObject> lvlContainer;
  engine::Handle<engine::ui::Image> background;
  std::string active;
  std::string nonActive;
  engine::Event<> BuyAutomatization;
  // The screen button that presses; bound on the first frame.
  engine::Handle<engine::ui::Button> button;

  template <class V>
  void Reflect(V& v) {
    v("buttonRef", buttonRef);
    v("textCost", textCost);
    v("textForLevel", textForLevel);
    v("lvlContainer", lvlContainer);
    v("background", background);
    v("active", active);
    v("nonActive", nonActive);
    v("button", button);
  }

  void ShowBuy(int cost, int lvlNeed, bool state);
  // state: the player has the level (the level part hides).
  void Showlvl(bool state);
  void PressBuy();

 protected:
  void OnStart() override;
};

}  // namespace game
