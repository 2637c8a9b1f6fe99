/*
 * Puts a ready-formatted amount on the coin's label, so "1.50K" shows as "+1.50K"; without a label
 * it only logs an error.
 */
#include "game/economy/set_text_coin.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetTextCoin);

void SetTextCoin::SetText(const std::string& texts) {
  engine::ui::Text* label = textCoin.Get();
  if (!label) {
    engine::Log::Error("COINS: no label in 'textCoin'", Name());
    return;
  }
  label->text = "+" + texts;
}

}  // namespace game
