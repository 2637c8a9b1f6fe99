#include "game/player/quest_reach.h"

#include "engine/core/host.h"
#include "game/progression/level_controller.h"

namespace game {

// The quest line's stage follows the world tier the experience controller
// holds; without one only the first stage is open.
StageTier QuestLineStage() {
  LevelController* levels = LevelController::Registration();
  if (!levels) {
    engine::Host* host = engine::Host::CurrentOrNull();
    levels = host ? host->FindObjectOfType<LevelController>() : nullptr;
  }
  return levels ? levels->GetGlobalTier() : StageTier::FastFoodRestaurant;
}

}  // namespace game
