/*
 * Keeps track of which restaurant is in view and turns the money badge on or off. Switching goes
 * through CheckRestarauntPlatform, which moves the view flag from the old restaurant to the new
 * one and then works out the badge again. The badge depends on the coins, on indexTemp and on
 * which restaurants are open, so it needs a new check when one of them changes.
 */
#include "game/restaurants/player_restaraunt_data.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/crates/crate_platform.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/save/save_load_system.h"
#include "game/ui/menu_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerRestarauntData);

void PlayerRestarauntData::OnStart() {
  // Sets the badge for the current balance; the subscription below covers later changes.
  CheckMoneyForBuy(SLS::Data().Game.Coins.Value());
  SLS::Data().Game.Coins.OnValueChanged.Subscribe(this, [this](int balance) { CheckMoneyForBuy(balance); });
}

RestarauntData* PlayerRestarauntData::RestarauntAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= restarauntDatas.size()) return nullptr;
  return restarauntDatas[static_cast<size_t>(index)].Get();
}

RestarauntData* PlayerRestarauntData::RestarauntFor(StageTier tier) const {
  // The first match in list order wins if two restaurants share a tier.
  for (const auto& handle : restarauntDatas)
    if (RestarauntData* restaurant = handle.Get(); restaurant && restaurant->tierRestaraunt == tier) return restaurant;
  return nullptr;
}

void PlayerRestarauntData::SetupProperty() {
  WarnAboutUnknownRecords();
  // Init ignores a repeated call with a warning, so running this twice does not subscribe a
  // restaurant twice.
  for (const auto& handle : restarauntDatas)
    if (RestarauntData* restaurant = handle.Get()) restaurant->Init();
}

// A record of a restaurant this level lacks is left in the document as read:
// another build of the level may have it.
void PlayerRestarauntData::WarnAboutUnknownRecords() const {
  for (const auto& record : SLS::Data().SaveRestarauntData.saveData) {
    if (!record || RestarauntFor(record->Tier)) continue;
    engine::Log::Warning("RESTAURANTS: the save has a record for restaurant " +
                             std::to_string(static_cast<int>(record->Tier)) +
                             ", which this level does not have; it is kept as it is",
                         Name());
  }
}

CratePlatform* PlayerRestarauntData::CheckRestarauntPlatform(int index) {
  // The old restaurant is switched off before the new one is switched on. If both are the same,
  // the reverse order would leave it off.
  if (RestarauntData* previous = RestarauntAt(indexTemp)) previous->CheckPlatform(false);
  RestarauntData* restaurant = RestarauntAt(index);
  if (!restaurant) {
    engine::Log::Warning("RESTAURANTS: no restaurant " + std::to_string(index) + " in this level", Name());
    return nullptr;
  }
  indexTemp = index;
  restaurant->CheckPlatform(true);
  // indexTemp has changed, and with it which closed restaurants count as out of view.
  CheckMoneyForBuy(SLS::Data().Game.Coins.Value());
  return restaurant->RestarauntPlatform();
}

RestarauntData* PlayerRestarauntData::GetRestarauntNext(StageTier tier) const {
  for (size_t i = 0; i < restarauntDatas.size(); ++i) {
    const RestarauntData* restaurant = restarauntDatas[i].Get();
    // Next means the following list entry, not the next higher tier; an empty entry there gives
    // null and is not skipped.
    if (restaurant && restaurant->tierRestaraunt == tier)
      return i + 1 < restarauntDatas.size() ? restarauntDatas[i + 1].Get() : nullptr;
  }
  return nullptr;
}

void PlayerRestarauntData::CheckMoneyForBuy(int coin) {
  MenuUI* menu = MenuUI::Registration();
  ButtonsSwitchUI* badge = menu ? menu->GetSwitchUI() : nullptr;
  if (!badge) return;
  bool closedOutOfView = false;
  const RestarauntData* firstClosed = nullptr;
  for (size_t i = 0; i < restarauntDatas.size(); ++i) {
    const RestarauntData* restaurant = restarauntDatas[i].Get();
    if (!restaurant || restaurant->restarauntIsOpen()) continue;
    if (!firstClosed) firstClosed = restaurant;
    if (static_cast<int>(i) != indexTemp) closedOutOfView = true;
  }
  // The closed restaurant out of view need not be the one whose price is compared. With 1 in view,
  // 1 and 2 closed and 1 priced at 500, the badge shows from 500 coins on, whatever 2 costs.
  badge->ShowMoneyHave(closedOutOfView && firstClosed && coin >= firstClosed->GetPrice());
}

}  // namespace game
