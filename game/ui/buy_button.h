#pragma once
#include "engine/core/event.h"
#include "game/core/improved_behaviour.h"

namespace game {

// A screen button that announces a crate purchase request. Nothing listens
// to it yet; it is kept so a layout can offer a crate shortcut later.
class BuyButton : public ImprovedBehaviour {
 public:
  engine::Event<> OnBuyingCrate;

  // Binds the screen button on this object; a second call changes nothing.
  void Init();
  void BuyCrate();

 private:
  bool bound_ = false;
};

}  // namespace game
