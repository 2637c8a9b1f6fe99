#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"
#include "game/resources/stage_grid.h"

namespace game {

class CratePlatform;

// Holds the stage the player is looking at and the merge grid of each stage;
// receives the view's drag step from the player controls.
class PlayerPosition : public SceneSingleton<PlayerPosition> {
 public:
  engine::Handle<StageGrid> woodMergeGrid;
  engine::Handle<StageGrid> foodMergeGrid;
  engine::Handle<StageGrid> metalMergeGrid;
  StageTier localTier = StageTier::FastFoodRestaurant;
  glm::vec3 movedirection{0};

  StageTier GetLocalTier() const { return localTier; }
  // Metal for the third stage, food for the second, wood otherwise; null when
  // the scene left that grid unset.
  StageGrid* GetStageGrid() const;
  // The grid of a given stage; null for a stage without one or a grid left unset.
  StageGrid* GridOfStage(StageTier stage) const;
  // A landing point on the grid of the stage in view.
  glm::vec3 GetResourcePositon() const;
  void SetMoveDirection(glm::vec3 direction) { movedirection = direction; }
  // Looks at the platform's stage: the view glides to its camera point.
  void SetLocalTier(CratePlatform& crate);

  template <class V>
  void Reflect(V& v) {
    v("woodMergeGrid", woodMergeGrid);
    v("foodMergeGrid", foodMergeGrid);
    v("metalMergeGrid", metalMergeGrid);
  }

 private:
  engine::Tween viewMove_;
};

}  // namespace game
