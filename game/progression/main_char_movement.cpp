/*
 * Puts the main character at the place that belongs to the current world tier. LoadPos glides
 * there on tier 0 and jumps on later tiers; CheckPos also glides on tier 0 but makes the character
 * turn and walk on later ones, ending in OnPositionReached. Both share move_, which holds the one
 * running move.
 */
#include "game/progression/main_char_movement.h"

#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainCharMovement);

namespace {

// Without a level controller the world counts as tier 0.
int WorldTier() {
  const LevelController* levels = LevelController::Instance();
  return levels ? static_cast<int>(levels->GetGlobalTier()) : 0;
}

}  // namespace

engine::SceneObject* MainCharMovement::StagePos(int worldTier) const {
  switch (worldTier) {
    case 0: return firstStagePos.Get();
    case 1: return secondStagePos.Get();
    // The third stage, also for a world past it (that has no stage of its own).
    default: return worldTier >= 2 ? thirdStagePos.Get() : nullptr;
  }
}

engine::SceneObject* MainCharMovement::PlaceOnStage(int worldTier) const {
  engine::SceneObject* place = StagePos(worldTier);
  if (!place)
    engine::Log::Warning(
        "QUESTS: the main character has no place on the stage of world tier " + std::to_string(worldTier), Name());
  return place;
}

void MainCharMovement::SetWalking(bool walking) {
  if (engine::Animator* anim = mainCharAnimator.Get()) anim->SetBool("isWalking", walking);
}

void MainCharMovement::LoadPos() {
  const int tier = WorldTier();
  engine::SceneObject* target = PlaceOnStage(tier);
  if (!target) return;
  // Two running moves would both write the position. The kill comes after the target check, so a
  // missing place leaves the current move alone.
  move_.Kill();
  if (tier == 0) {
    move_ = engine::DoMove(Object().GetTransform(), target->GetTransform().Position(), moveTime);
    return;
  }
  Object().GetTransform().SetPosition(target->GetTransform().Position());
}

void MainCharMovement::CheckPos() {
  const int tier = WorldTier();
  engine::SceneObject* target = PlaceOnStage(tier);
  if (!target) return;
  engine::Transform& self = Object().GetTransform();
  const glm::vec3 goal = target->GetTransform().Position();
  move_.Kill();
  if (tier == 0) {
    move_ = engine::DoMove(self, goal, moveTime);
    return;
  }
  const glm::vec3 offset = goal - self.Position();
  // Normalising a zero offset would give NaN, so a character already at the goal keeps its facing.
  if (engine::SceneObject* model = mainCharModelTransform.Get(); model && glm::length(offset) > 0.00001f) {
    engine::Transform& modelTransform = model->GetTransform();
    modelTransform.LookAt(modelTransform.Position() + glm::normalize(offset));
  }
  SetWalking(true);
  // The place may be destroyed during the walk, so the callback holds a handle and looks it up on
  // arrival.
  engine::Handle<engine::SceneObject> arrival(target);
  // Linear easing keeps the walking speed even. The time is fixed at moveTime, so a longer way
  // means a faster walk.
  move_ = engine::DoMove(self, goal, moveTime).SetEase(engine::Ease::Linear).OnComplete([this, arrival] {
    if (engine::SceneObject* reached = arrival.Get()) OnPositionReached(*reached);
  });
}

void MainCharMovement::OnPositionReached(engine::SceneObject& stagePos) {
  if (engine::SceneObject* model = mainCharModelTransform.Get()) {
    engine::Transform& modelTransform = model->GetTransform();
    // LookAt takes a point, not a direction, so the place's forward vector is added to the model's
    // own position.
    modelTransform.LookAt(modelTransform.Position() + stagePos.GetTransform().Forward());
  }
  SetWalking(false);
}

}  // namespace game
