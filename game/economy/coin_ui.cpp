/*
 * Keeps the saved coin balance and its label in step. Earnings and payments work out a new balance
 * and write it through the currentCoins setter, which stores it and redraws the label. Payments
 * first ask CanPay, so a refused one leaves the balance untouched.
 */
#include "game/economy/coin_ui.h"

#include <climits>
#include <string>

#include "engine/scene/component_types.h"
#include "game/economy/large_numbers_formater.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CoinUi);

void CoinUi::OnStart() {
  ShowCoins(currentCoins());
  // The score screen and the developer panel set the stored coins directly;
  // following the stored value keeps the counter true for them as well.
  SLS::Data().Game.Coins.OnValueChanged.Subscribe(this, [this](int balance) { ShowCoins(balance); });
}

int CoinUi::currentCoins() const { return SLS::Data().Game.Coins.Value(); }

// Draws the label itself, so it is right even for changes made before OnStart has subscribed.
void CoinUi::currentCoins(int balance) {
  SLS::Data().Game.Coins.SetValue(balance);
  ShowCoins(balance);
}

void CoinUi::ShowCoins(int balance) {
  if (engine::ui::Text* label = coinsText.Get()) label->text = LargeNumbersFormater::FormatNumber(balance, "N0", "N2");
}

void CoinUi::AddCoin(int added) {
  if (added < 0) {
    engine::Log::Error("COINS: AddCoin(" + std::to_string(added) + ") ignored: spending goes through RemoveCoin",
                       Name());
    return;
  }
  const int balance = currentCoins();
  // Compared by subtraction, since `balance + added` could overflow an int. With room for 100 more
  // coins, adding 150 stops at INT_MAX.
  if (balance > INT_MAX - added) {
    engine::Log::Warning("COINS: the balance is full; it stays at " + std::to_string(INT_MAX), Name());
    currentCoins(INT_MAX);
  } else {
    currentCoins(balance + added);
  }
  OnCoinsEarned.Raise();
}

bool CoinUi::CanPay(int amount, const char* operation) const {
  // A negative price would pass the balance test and raise the balance when subtracted.
  if (amount < 0) {
    engine::Log::Error(
        std::string("COINS: ") + operation + "(" + std::to_string(amount) + ") refused: a price cannot be negative",
        Name());
    return false;
  }
  return currentCoins() >= amount;
}

void CoinUi::RemoveCoin(int remove, bool& isCanBuy, const std::function<void()>& eventToBuy) {
  isCanBuy = CanPay(remove, "RemoveCoin");
  if (!isCanBuy) return;
  // The coins are gone before `eventToBuy` runs, so the callback already sees the reduced balance.
  currentCoins(currentCoins() - remove);
  if (eventToBuy) eventToBuy();
}

bool CoinUi::TrySpendCoins(int coins) {
  if (!CanPay(coins, "TrySpendCoins")) return false;
  currentCoins(currentCoins() - coins);
  return true;
}

}  // namespace game
