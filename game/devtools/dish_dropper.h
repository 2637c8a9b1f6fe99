#pragma once
#include "engine/platform/input.h"
#include "game/core/improved_behaviour.h"
#include "game/resources/base_resource.h"

namespace game {

// Developer tool (only with the developer tools on): a key drops a random first-tier dish of the stage in view
// onto its merge grid, as a crate would, so merging can be played without crates.
class DishDropper : public ImprovedBehaviour {
 public:
  engine::Key key = engine::Key::D;
  // Where the dish starts its jump, above its landing point.
  float dropHeight = 3;

  template <class V>
  void Reflect(V& v) {
    v("dropHeight", dropHeight);
  }

  // The dish dropped, or null when the stage has no room or no template.
  BaseResource* DropRandomDish();

 protected:
  void OnUpdate() override;
};

}  // namespace game
