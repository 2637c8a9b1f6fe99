#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/core/improved_behaviour.h"

namespace game {

// The label of a flying coin: the amount it brings, with a leading "+".
class SetTextCoin : public ImprovedBehaviour {
 public:
  engine::Handle<engine::ui::Text> textCoin;

  template <class V>
  void Reflect(V& v) {
    v("textCoin", textCoin);
  }

  void SetText(const std::string& texts);
};

}  // namespace game
