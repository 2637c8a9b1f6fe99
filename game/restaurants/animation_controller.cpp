/*
 * Passes state and number changes to a character's animator and remembers the last state so that
 * the next one can replace it; without an animator the calls do nothing but warn once.
 */
#include "game/restaurants/animation_controller.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimationController);

void AnimationController::SetState(int name, bool value) {
  engine::Animator* animator = AnimatorOrWarn();
  if (!animator) return;
  // The old state goes off before the new one is set, so repeating a state works: with Walk
  // current, SetState(Walk, true) clears Walk and then sets it again.
  animator->SetBool(currentState, false);
  currentState = name;
  animator->SetBool(name, value);
}

void AnimationController::SetStateFirst(int name, bool value) {
  if (engine::Animator* animator = AnimatorOrWarn()) animator->SetBool(name, value);
}

void AnimationController::SetAnimProperty(std::string_view name, float value) {
  if (engine::Animator* animator = AnimatorOrWarn()) animator->SetFloat(name, value);
}

// A character without an animator still plays its part, only without poses.
engine::Animator* AnimationController::AnimatorOrWarn() {
  engine::Animator* animator = playerAnimator.Get();
  if (!animator && !warnedNoAnimator_) {
    engine::Log::Warning("CLIENTS: no animator to set states on; the character keeps its pose", Name());
    warnedNoAnimator_ = true;
  }
  return animator;
}

}  // namespace game
