#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/core/scene_singleton.h"

namespace game {

// The wallet: every earning, spending and reading of the player's coins goes
// through here. The balance itself lives only in the save document
// (SLS::Data().Game.Coins), so a change is saved and announced at once.
class CoinUi : public SceneSingleton<CoinUi> {
 public:
  engine::Handle<engine::ui::Text> coinsText;
  // Raised after every AddCoin; spending does not raise it.
  engine::Event<> OnCoinsEarned;

  template <class V>
  void Reflect(V& v) {
    v("coinsText", coinsText);
  }

  void AddCoin(int added);
  // Pays `remove` when the balance covers it; only then is `eventToBuy` run.
  void RemoveCoin(int remove, bool& isCanBuy, const std::function<void()>& eventToBuy = {});
  bool TrySpendCoins(int coins);
  int GetCoins() const { return currentCoins(); }

 protected:
  void OnStart() override;

 private:
  int currentCoins() const;
  void currentCoins(int balance);
  void ShowCoins(int balance);
  bool CanPay(int amount, const char* operation) const;
};

}  // namespace game
