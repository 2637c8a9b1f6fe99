/*
 * Moves the view between stages and keeps localTier, the stage in view, which picks the merge grid
 * and the resting depth. A drag is bracketed by two events from the player controls, and the
 * distance the view travelled between them decides whether the tier goes one step up or down. A
 * crate platform can also set the tier directly, and the view then glides there by tween. The
 * upper border follows the world tier held by the level controller.
 */
#include "game/player/player_position.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "game/crates/crate_platform.h"
#include "game/player/player_controls.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPosition);

namespace {

// The experience controller if the scene has one; a view without it simply
// keeps its designer borders, which is no fault worth a log line.
LevelController* FindLevels() {
  // The registered controller wins; the scene search is a fallback that needs a current host.
  if (LevelController* registered = LevelController::Registration()) return registered;
  engine::Host* host = engine::Host::CurrentOrNull();
  return host ? host->FindObjectOfType<LevelController>() : nullptr;
}

}  // namespace

engine::StaticEvent<>& PlayerPosition::OnAnyTimeLocalTierSwitched() {
  // One event shared by all views, built on first use, so it exists however early someone
  // subscribes.
  static engine::StaticEvent<> event;
  return event;
}

void PlayerPosition::OnStart() {
  if (LevelController* levels = FindLevels()) levels->OnWorldTierIncresed.Add(this, &PlayerPosition::SetBorders);
  if (PlayerControls* controls = playerControls.Get()) {
    controls->OnRecieveMovementInput.Add(this, &PlayerPosition::OnDragStarted);
    controls->OnStopRecieveingMovementInput.Add(this, &PlayerPosition::OnDragEnded);
  }
  // The subscription reports later tier changes, so the tier already reached has to be applied
  // here.
  SetBorders();
}

// The connections were not kept when subscribing, so they are removed by hand with the same object
// and method pairs.
void PlayerPosition::OnDestroy() {
  if (LevelController* levels = LevelController::Registration())
    levels->OnWorldTierIncresed.Remove(this, &PlayerPosition::SetBorders);
  if (PlayerControls* controls = playerControls.Get()) {
    controls->OnRecieveMovementInput.Remove(this, &PlayerPosition::OnDragStarted);
    controls->OnStopRecieveingMovementInput.Remove(this, &PlayerPosition::OnDragEnded);
  }
}

StageGrid* PlayerPosition::GetStageGrid() const {
  // Other tiers fall back to the first stage's grid here, whereas GridOfStage answers null for
  // them.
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

// The tier changes even when the platform has no camera point. The running tween is killed first
// so that two tweens do not pull the view at once, and the glide flag stops OnDragEnded from
// reading this move as a drag.
void PlayerPosition::SetLocalTier(CratePlatform& crate) {
  localTier = crate.TierThis();
  viewMove_.Kill();
  glidedDuringDrag_ = true;
  engine::SceneObject* point = crate.GetCamera();
  if (!point) {
    engine::Log::Error("PLAYER: the crate platform has no camera point; the view stays", Object().Name());
    return;
  }
  viewMove_ = engine::DoMove(GetTransform(), point->GetTransform().Position(), 0.5f).SetEase(engine::Ease::OutCirc);
}

// The target is pushed against the movement direction and the view closes a fifth of the gap per
// call, which smooths the motion. Speed closes 8 percent of its gap to the maximum: from 0 towards
// 10 it becomes 0.8, then 1.536. Neither factor is scaled by frame time, so the feel depends on
// how often this is called.
void PlayerPosition::Move() {
  engine::SceneObject* target = targetToFolow.Get();
  if (!target) {
    engine::Log::Warning("PLAYER: no follow target for the drag; the view stays", Object().Name());
    return;
  }
  engine::Transform& chased = target->GetTransform();
  chased.SetPosition(chased.Position() - movedirection * currentSpeed);
  engine::Transform& view = GetTransform();
  view.SetPosition(view.Position() + (chased.Position() - view.Position()) * 0.2f);
  currentSpeed += (maxSpeed - currentSpeed) * 0.08f;
}

float PlayerPosition::StageZ(StageTier stage) const {
  switch (stage) {
    case StageTier::AsianRestaurant: return secondStageZPos;
    case StageTier::ItalianRestaurant: return thirdStageZPos;
    default: return firstStageZPos;
  }
}

void PlayerPosition::AdjustPositionConstant() {
  engine::Transform& view = GetTransform();
  glm::vec3 p = view.Position();
  // Moves a fraction of the remaining way: from 0 towards 10 with a factor of 0.1 the view reaches
  // 1, then 1.9. The clamp keeps it from overshooting.
  p.z += (StageZ(localTier) - p.z) * std::clamp(adjustPositionLerpTValue, 0.0f, 1.0f);
  view.SetPosition(p);
  currentSpeed = 0;
  // With the target back on the view and the speed at zero, the next drag starts without a
  // leftover gap or momentum.
  if (engine::SceneObject* target = targetToFolow.Get()) target->GetTransform().SetPosition(p);
}

void PlayerPosition::CheckPositionWithinBorers() {
  engine::Transform& view = GetTransform();
  glm::vec3 p = view.Position();
  if (p.z < botomBorder) p.z = botomBorder;
  // The view stops half a unit short of the top border, and this test comes last, so it wins if
  // the borders ever cross.
  if (p.z > topBorder - 0.5f) p.z = topBorder - 0.5f;
  view.SetPosition(p);
}

// With thirdStageZPos at 30 the second tier sets the border to 28, so the view stops at 27.5. The
// first tier and a scene without a controller leave the border unchanged.
void PlayerPosition::SetBorders() {
  LevelController* levels = FindLevels();
  if (!levels) return;
  switch (levels->GetGlobalTier()) {
    case StageTier::ItalianRestaurant: topBorder = maxZPosition; break;
    case StageTier::AsianRestaurant: topBorder = thirdStageZPos - 2; break;
    default: break;
  }
}

void PlayerPosition::OnDragStarted() {
  positionBeforeMovementStart = GetTransform().Position();
  // A glide still running when the drag starts also moves the view, so the distance would not be
  // the finger's alone.
  glidedDuringDrag_ = viewMove_.IsActive();
}

// From a start of 10 with an offset of 2, ending at 12.5 tries the next stage, while exactly 12
// changes nothing. Both events can fire with the tier unchanged, so listeners should read
// localTier instead of assuming a switch.
void PlayerPosition::OnDragEnded() {
  positionAfterMovementEnded = GetTransform().Position();
  const float startZ = positionBeforeMovementStart.z;
  if (glidedDuringDrag_) {
    // The view moved to the stage chosen by the buttons, not by the drag.
  } else if (positionAfterMovementEnded.z > startZ + offsetForStageSwitching) {
    RaiseLocalTier();
    OnAnyTimeLocalTierSwitched().Raise();
  } else if (positionAfterMovementEnded.z < startZ - offsetForStageSwitching) {
    LowerLocalTier();
    OnAnyTimeLocalTierSwitched().Raise();
  }
  positionBeforeMovementStart = GetTransform().Position();
  OnLocalTierSwitched.Raise();
}

// Only as far ahead as the quest line has opened the world; without a quest
// line only the first stage is open.
void PlayerPosition::RaiseLocalTier() {
  const MainQuestLine* quests = MainQuestLine::Instance();
  const StageTier opened = quests ? quests->GetCurrentStage() : StageTier::FastFoodRestaurant;
  // One stage per drag, however far it went: from the first stage the second is next even when the
  // third is open.
  if (localTier == StageTier::FastFoodRestaurant &&
      (opened == StageTier::AsianRestaurant || opened == StageTier::ItalianRestaurant)) {
    localTier = StageTier::AsianRestaurant;
  } else if (localTier == StageTier::AsianRestaurant && opened == StageTier::ItalianRestaurant) {
    localTier = StageTier::ItalianRestaurant;
  }
}

// Going back needs no look at the quest line, and at the first stage nothing happens.
void PlayerPosition::LowerLocalTier() {
  if (localTier == StageTier::ItalianRestaurant)
    localTier = StageTier::AsianRestaurant;
  else if (localTier == StageTier::AsianRestaurant)
    localTier = StageTier::FastFoodRestaurant;
}

}  // namespace game
