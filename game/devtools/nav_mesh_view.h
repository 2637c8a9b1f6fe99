#pragma once
#include "engine/platform/input.h"
#include "game/core/improved_behaviour.h"

namespace game {

// Developer tool (only with the developer tools on): a key shows or hides the
// navigation meshes and the ways the characters walk, drawn over the world.
class NavMeshView : public ImprovedBehaviour {
 public:
  engine::Key key = engine::Key::N;

  template <class V>
  void Reflect(V&) {}

 protected:
  void OnUpdate() override;
};

}  // namespace game
