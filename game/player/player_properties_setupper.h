#pragma once
#include "engine/routines/routine.h"
#include "game/core/improved_behaviour.h"

namespace game {

// Prepares a level when it starts; the saved dishes come back a moment later,
// once every stage grid and pool of the level is in place.
class PlayerPropertiesSetupper : public ImprovedBehaviour {
 public:
  float resourcesLoadOffset = 0.2f;
  int indexCrate = 0;

  template <class V>
  void Reflect(V& v) {
    v("resourcesLoadOffset", resourcesLoadOffset);
  }

 protected:
  void OnStart() override;

 private:
  engine::Routine LoadResourcesLater();
};

}  // namespace game
