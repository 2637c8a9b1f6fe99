#pragma once
#include "engine/core/handle.h"
#include "game/core/improved_behaviour.h"
#include "game/crates/crate_button.h"
#include "game/visuals/feedback_player.h"

namespace game {

// Plays a crate button's press reaction on every accepted press, whether the
// purchase succeeds or not.
class ButtonPush : public ImprovedBehaviour {
 public:
  engine::Handle<FeedbackPlayer> animation;
  engine::Handle<CrateButton> crateButton;

  template <class V>
  void Reflect(V& v) {
    v("animation", animation);
    v("crateButton", crateButton);
  }

 protected:
  void OnStart() override;
};

}  // namespace game
