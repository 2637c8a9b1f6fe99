#pragma once
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"
#include "game/resources/stage_grid.h"

namespace game {

class CratePlatform;
class MainQuestLine;
class PlayerControls;

// Sits on the object that sets the view (the level's virtual camera). Holds
// the stage the player is looking at and the merge grid of each stage, moves
// the view to a stage, and tells when a drag of the view has ended. Drags can
// step the stage only as far as the main quest line has opened the world.
class PlayerPosition : public SceneSingleton<PlayerPosition> {
 public:
  engine::Handle<PlayerControls> playerControls;
  // The rules read the scene's quest line, whatever this names.
  engine::Handle<MainQuestLine> mainQuestLine;
  engine::Handle<StageGrid> woodMergeGrid;
  engine::Handle<StageGrid> foodMergeGrid;
  engine::Handle<StageGrid> metalMergeGrid;
  engine::Handle<engine::SceneObject> objectToFollow;
  // The view's z for each stage; the middle stage comes last.
  float firstStageZPos = 0;
  float thirdStageZPos = 0;
  float secondStageZPos = 0;
  float botomBorder = 0;
  float topBorder = 13;  // before the margin of 0.5; replaced by SetBorders
  engine::Handle<engine::SceneObject> targetToFolow;
  float stageMoveTime = 1;
  float currentSpeed = 0;
  float maxSpeed = 45;
  float adjustPositionLerpTValue = 0.05f;
  float offsetForStageSwitching = 1.5f;
  float maxZPosition = 40;
  bool isMoving = false;
  StageTier localTier = StageTier::FastFoodRestaurant;
  glm::vec3 positionBeforeMovementStart{0};
  glm::vec3 positionAfterMovementEnded{0};
  glm::vec3 movedirection{0};

  // Raised at the end of every drag, whether the stage changed or not.
  engine::Event<> OnLocalTierSwitched;
  // Raised by any player position when a drag went far enough to switch.
  static engine::StaticEvent<>& OnAnyTimeLocalTierSwitched();

  StageTier GetLocalTier() const { return localTier; }
  // Metal for the third stage, food for the second, wood otherwise; null when
  // the scene left that grid unset.
  StageGrid* GetStageGrid() const;
  // The grid of a given stage; null for a stage without one or a grid left unset.
  StageGrid* GridOfStage(StageTier stage) const;
  // A landing point on the grid of the stage in view.
  glm::vec3 GetResourcePositon() const;
  // Looks at the platform's stage: the view glides to its camera point.
  void SetLocalTier(CratePlatform& crate);
  void SetMoveDirection(glm::vec3 direction) { movedirection = direction; }
  // One drag step: the follow target moves by the drag, the view chases it.
  void Move();
  // One settling step of the view towards the z of the stage in view.
  void AdjustPositionConstant();
  // Keeps the view's z within the borders (the top one less its margin).
  void CheckPositionWithinBorers();
  // The top border for the world tier reached.
  void SetBorders();
  void Load() { SetBorders(); }
  // The player controls' movement input begins and ends a drag.
  void OnDragStarted();
  void OnDragEnded();

  template <class V>
  void Reflect(V& v) {
    v("playerControls", playerControls);
    v("mainQuestLine", mainQuestLine);
    v("woodMergeGrid", woodMergeGrid);
    v("foodMergeGrid", foodMergeGrid);
    v("metalMergeGrid", metalMergeGrid);
    v("objectToFollow", objectToFollow);
    v("firstStageZPos", firstStageZPos);
    v("thirdStageZPos", thirdStageZPos);
    v("secondStageZPos", secondStageZPos);
    v("botomBorder", botomBorder);
    v("topBorder", topBorder);
    v("targetToFolow", targetToFolow);
    v("stageMoveTime", stageMoveTime);
    v("currentSpeed", currentSpeed);
    v("maxSpeed", maxSpeed);
    v("adjustPositionLerpTValue", adjustPositionLerpTValue);
    v("offsetForStageSwitching", offsetForStageSwitching);
    v("maxZPosition", maxZPosition);
    v("isMoving", isMoving);
    v("localTier", localTier);
    v("positionBeforeMovementStart", positionBeforeMovementStart);
    v("positionAfterMovementEnded", positionAfterMovementEnded);
    v("movedirection", movedirection);
  }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RaiseLocalTier();
  void LowerLocalTier();
  float StageZ(StageTier stage) const;

  engine::Tween viewMove_;
  // A glide to a platform is not the finger's doing: a drag it overlapped
  // must not step the stage away from the platform just chosen.
  bool glidedDuringDrag_ = false;
};

}  // namespace game
