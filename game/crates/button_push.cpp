/*
 * Ties a crate button's press event to a feedback at start; without a button nothing is
 * subscribed.
 */
#include "game/crates/button_push.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonPush);

void ButtonPush::OnStart() {
  if (CrateButton* button = crateButton.Get())
    button->OnInteracted.Subscribe(this, [this](const std::shared_ptr<ButtonProperty>&) { PlayIfSet(animation); });
}

}  // namespace game
