#pragma once
#include "game/core/scene_singleton.h"

namespace game {

// The point the player controls keep under the finger on the merge area; a
// held dish follows it.
class TargetSctipt : public SceneSingleton<TargetSctipt> {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
