/*
 * Calls Init on the assigned crate button at start.
 */
#include "game/ui/buy_ui.h"

#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyUi);

void BuyUi::OnStart() {
  if (BuyButton* button = buyButton.Get()) button->Init();
}

}  // namespace game
