#pragma once
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "game/core/improved_behaviour.h"
#include "game/restaurants/animation_state.h"

namespace game {

// Keeps one of a character's bool states on at a time: setting a state turns
// the previous one off first, so the animator never sees two at once.
class AnimationController : public ImprovedBehaviour {
 public:
  engine::Handle<engine::Animator> playerAnimator;
  // The parameter id set last by SetState.
  int currentState = AnimationState::Idle;

  template <class V>
  void Reflect(V& v) {
    v("playerAnimator", playerAnimator);
  }

  void SetState(int name, bool value);
  // Sets the parameter alone, leaving the current state as it is.
  void SetStateFirst(int name, bool value);
  void SetAnimProperty(std::string_view name, float value);

 private:
  engine::Animator* AnimatorOrWarn();
  bool warnedNoAnimator_ = false;
};

}  // namespace game
