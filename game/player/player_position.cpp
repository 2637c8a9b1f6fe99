#include "game/player/player_position.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "game/crates/crate_platform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPosition);

StageGrid* PlayerPosition::GetStageGrid() const {
  switch (localTier) {
    case StageTier::ItalianRestaurant: return metalMergeGrid.Get();
    case StageTier::AsianRestaurant: return foodMergeGrid.Get();
    default: return woodMergeGrid.Get();
  }
}

StageGrid* PlayerPosition::GridOfStage(StageTier stage) const {
  switch (stage) {
    case StageTier::FastFoodRestaurant: return woodMergeGrid.Get();
    case StageTier::AsianRestaurant: return foodMergeGrid.Get();
    case StageTier::ItalianRestaurant: return metalMergeGrid.Get();
    default: return nullptr;
  }
}

glm::vec3 PlayerPosition::GetResourcePositon() const {
  if (StageGrid* grid = GetStageGrid()) return grid->GetRandomPositionOnGrid();
  engine::Log::Error("PLAYER: no merge grid for the stage in view; dish lands at the view's position", Object().Name());
  return GetTransform().Position();
}

void PlayerPosition::SetLocalTier(CratePlatform& crate) {
  localTier = crate.TierThis();
  viewMove_.Kill();
  engine::SceneObject* point = crate.GetCamera();
  if (!point) {
    engine::Log::Error("PLAYER: the crate platform has no camera point; the view stays", Object().Name());
    return;
  }
  viewMove_ = engine::DoMove(GetTransform(), point->GetTransform().Position(), 0.5f).SetEase(engine::Ease::OutCirc);
}

}  // namespace game
