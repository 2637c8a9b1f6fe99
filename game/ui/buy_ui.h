#pragma once
#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"
#include "game/ui/buy_button.h"

namespace game {

// Holds the HUD crate button and wires it on its first frame.
class BuyUi : public SceneSingleton<BuyUi> {
 public:
  engine::Handle<BuyButton> buyButton;

  template <class V>
  void Reflect(V& v) {
    v("buyButton", buyButton);
  }

  BuyButton* GetBuyButton() const { return buyButton.Get(); }

 protected:
  void OnStart() override;
};

}  // namespace game
