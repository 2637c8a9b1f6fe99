#pragma once
#include "game/core/improved_behaviour.h"

namespace game {

// One look of a stage's building; the stage shows one mark at a time.
class StageProgressMark : public ImprovedBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  void SetVisualsActive() { Object().SetActive(true); }
  void SetVisualsInactive() { Object().SetActive(false); }
};

}  // namespace game
