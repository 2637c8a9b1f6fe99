/*
 * Keeps the two event connections and the controller they belong to in step, setting and clearing
 * them together.
 */
#include "game/progression/level_events_subscription.h"

namespace game {

void LevelEventsSubscription::Connect(LevelController& controller, const engine::Entity* owner,
                                      std::function<void()> onXpGained, std::function<void()> onLevelGained) {
  // Ends the old pair first, so handlers on two different controllers never coexist.
  Disconnect();
  controller_ = &controller;
  xpGained_ = controller.OnXpGAined.Subscribe(owner, std::move(onXpGained));
  levelGained_ = controller.OnLevelGained.Subscribe(owner, std::move(onLevelGained));
}

void LevelEventsSubscription::Disconnect() {
  xpGained_.Disconnect();
  levelGained_.Disconnect();
  controller_.Reset();
}

}  // namespace game
