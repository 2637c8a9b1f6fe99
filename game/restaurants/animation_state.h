#pragma once
#include "engine/animation/animator.h"

namespace game {

// The animator parameters the characters of the restaurants share (clients and
// cooks). All four are bool parameters; the ids come from the animator's
// name-to-id function, once.
struct AnimationState {
  static inline const int Walk = engine::Animator::StringToHash("Walk");
  static inline const int Idle = engine::Animator::StringToHash("Idle");
  static inline const int HaveOrder = engine::Animator::StringToHash("HaveOrder");
  static inline const int Happy = engine::Animator::StringToHash("Happy");
};

}  // namespace game
