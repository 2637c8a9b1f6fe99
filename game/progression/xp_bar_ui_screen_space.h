#pragma once
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"
#include "game/progression/level_events_subscription.h"

namespace game {

class GameC;

// The XP bar of the screen interface: fill and "7 / 15" follow every XP
// change of the scene's LevelController, the level number every level gain
// (with the level-up effect). It reads the controller and never changes it.
class XpBarUiScreenSpace : public ImprovedBehaviour {
 public:
  // World units in front of the camera at which the level-up burst appears
  // over the level text: near enough that nothing of the world hides it.
  static constexpr float kLevelUpEffectDepth = 10;

  engine::Handle<engine::ui::Image> bar;
  engine::Handle<engine::ui::Text> levelText;
  engine::Handle<engine::ui::Text> xpText;

  template <class V>
  void Reflect(V& v) {
    v("bar", bar);
    v("levelText", levelText);
    v("xpText", xpText);
  }

  // Follows the scene's LevelController from now on and shows its state.
  void Init();

 protected:
  // Waits for the game controller's start-up, when the XP has been loaded.
  void OnStart() override;

 private:
  void RedrawXp();
  void RedrawLevel();
  void ShowLevelGained();

  LevelEventsSubscription levelEvents_;
  engine::ScopedConnection initConnection_;
};

}  // namespace game
