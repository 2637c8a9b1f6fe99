#include "game/player/player_position.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPosition);

StageGrid* PlayerPosition::GetStageGrid() const {
  switch (localTier) {
    case StageTier::ItalianRestaurant: return metalMergeGrid.Get();
    case StageTier::AsianRestaurant: return foodMergeGrid.Get();
    default: return woodMergeGrid.Get();
  }
}

glm::vec3 PlayerPosition::GetResourcePositon() const {
  if (StageGrid* grid = GetStageGrid()) return grid->GetRandomPositionOnGrid();
  engine::Log::Error("PLAYER: no merge grid for the stage in view; dish lands at the view's position", Object().Name());
  return GetTransform().Position();
}

}  // namespace game
