#pragma once
#include "game/core/improved_behaviour.h"

namespace game {

// Developer key E (with the developer tools on): plays every effect of the catalogue in a row in front of
// the camera, so they can be looked at (and screenshotted) together.
class EffectsShowcase : public ImprovedBehaviour {
 public:
  // Spawns them all; returns how many were made.
  int SpawnAll();

 protected:
  void OnUpdate() override;
};

}  // namespace game
