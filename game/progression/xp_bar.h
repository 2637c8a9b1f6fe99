#pragma once
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"
#include "game/progression/level_controller.h"
#include "game/progression/level_events_subscription.h"

namespace game {

// An XP bar in the world (a sign over a stage): fill, the level and the next
// level of a chosen LevelController, with the level-up effect at a set place.
// Nothing starts it by itself: the scene that shows one calls Setup() once.
class XpBar : public ImprovedBehaviour {
 public:
  engine::Handle<engine::ui::Image> bar;
  engine::Handle<LevelController> levelController;
  engine::Handle<engine::ui::Text> levelText;
  engine::Handle<engine::ui::Text> nextLevelText;
  engine::Handle<engine::SceneObject> levelUpVfxPos;

  template <class V>
  void Reflect(V& v) {
    v("bar", bar);
    v("levelController", levelController);
    v("levelText", levelText);
    v("nextLevelText", nextLevelText);
    v("levelUpVfxPos", levelUpVfxPos);
  }

  // Follows levelController from now on and shows its state.
  void Setup();

 protected:
 private:
  void RedrawBar();
  void RedrawLevels();
  void ShowLevelGained();

  LevelEventsSubscription levelEvents_;
};

}  // namespace game
