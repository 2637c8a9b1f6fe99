#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/progression/level_controller.h"

namespace game {

// The pair of handlers an XP display keeps on one LevelController: the XP
// change and the level gain. Connecting again replaces the earlier pair, so a
// display that is set up twice still redraws once per event. Both end with
// Disconnect or when the subscription is destroyed, whichever side goes first.
class LevelEventsSubscription {
 public:
  void Connect(LevelController& controller, const engine::Entity* owner, std::function<void()> onXpGained,
               std::function<void()> onLevelGained);
  void Disconnect();
  // The controller followed; null before Connect or once it is gone.
  LevelController* Controller() const { return controller_.Get(); }

 private:
  engine::Handle<LevelController> controller_;
  engine::ScopedConnection xpGained_;
  engine::ScopedConnection levelGained_;
};

}  // namespace game
