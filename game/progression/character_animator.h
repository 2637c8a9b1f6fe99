#pragma once
// The animator the main character's controllers drive.
#if __has_include("engine/animation/animator.h")
#include "engine/animation/animator.h"
namespace game {
using CharacterAnimator = engine::Animator;
}
#else
#include <string_view>

#include "engine/core/component.h"
namespace game {
// Until the engine's animator is in this build: parameters are accepted and dropped.
class CharacterAnimator : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
  void SetBool(std::string_view, bool) {}
  bool GetBool(std::string_view) const { return false; }
  void SetTrigger(std::string_view) {}
};
}  // namespace game
#endif
