#include "game/restaurants/restaraunt_data.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "game/crates/crate_platform.h"
#include "game/economy/coin_ui.h"
#include "game/progression/level_controller.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/waypoint_system.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"
#include "game/ui/automatization_buy.h"
#include "game/ui/menu_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RestarauntData);

namespace {

SaveRestarauntData& Table() { return SLS::Data().SaveRestarauntData; }

int CurrentLevel() {
  LevelController* levels = LevelController::Instance();
  return levels ? levels->GetLevel() : 0;
}

void ShowNoMoney() {
  if (MenuUI* menu = MenuUI::Instance())
    if (OutOfSpaceUI* message = menu->GetNoMoneyUI()) message->Show();
}

// A designer price below zero would be refused by the wallet for ever; the
// offer is kept buyable at no cost instead.
void ClampPrice(int& value, const std::string& what, const std::string& where) {
  if (value >= 0) return;
  engine::Log::Error("RESTAURANTS: " + what + " " + std::to_string(value) + " is negative; it is sold for 0", where);
  value = 0;
}

}  // namespace

engine::StaticEvent<StageTier>& RestarauntData::OnAnyRestarauntOpened() {
  static engine::StaticEvent<StageTier> event;
  return event;
}

CratePlatform* RestarauntData::RestarauntPlatform() const { return restarauntPlatform.Get(); }

bool RestarauntData::restarauntIsOpen() const { return Table().CheckSave(tierRestaraunt); }

void RestarauntData::restarauntIsOpen(bool value) {
  Table().AddSave(tierRestaraunt, value);
  // A closed restaurant whose seats were bought has a closed record already.
  RestarauntSave* record = Table().GetSaveState(tierRestaraunt);
  if (value && record && !record->IsOpen) {
    record->IsOpen = true;
    SLS::Save();
  }
}

void RestarauntData::IsAutoBuy(bool value) {
  isAutoBuy = value;
  if (value) Table().UpdateSave(tierRestaraunt, true);
}

PositionsForNPC* RestarauntData::SeatAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= positionsForNPCs.size()) return nullptr;
  return &positionsForNPCs[static_cast<size_t>(index)];
}

const PositionsForNPC* RestarauntData::SeatAt(int index) const {
  return const_cast<RestarauntData*>(this)->SeatAt(index);
}

// ---- setup ----

void RestarauntData::Init() {
  if (isInitialised_) {
    engine::Log::Warning("RESTAURANTS: restaurant set up twice; the second time is ignored", Name());
    return;
  }
  isInitialised_ = true;
  CheckPrices();
  if (CratePlatform* platform = restarauntPlatform.Get())
    platform->PeekThis.Add(this, &RestarauntData::CratePlatform_CheckOpen);
  if (LevelController* levels = LevelController::Instance())
    levels->OnLevelGained.Add(this, &RestarauntData::CratePlatform_CheckOpen);
  AdoptSavedStates();
  const engine::Handle<RestarauntData> self(this);
  for (size_t i = 0; i < positionsForNPCs.size(); ++i) {
    positionsForNPCs[i].SetupButton([self, i] {
      if (RestarauntData* restaurant = self.Get()) restaurant->SeatBought(i);
    });
  }
  const bool open = restarauntIsOpen();
  AllowCrateSales(open);
  if (!open) return;
  if (const RestarauntSave* record = Table().GetSave(tierRestaraunt)) IsAutoBuy(record->isAutoBuy);
  CheckRes();
  SpawnStart();
}

void RestarauntData::CheckPrices() const {
  auto* self = const_cast<RestarauntData*>(this);
  ClampPrice(self->price, "the restaurant's price", Name());
  ClampPrice(self->autoPrice, "the automation price", Name());
  for (size_t i = 0; i < positionsForNPCs.size(); ++i)
    ClampPrice(self->positionsForNPCs[i].priceToBuyPos, "the price of seat " + std::to_string(i), Name());
}

// The seats adopt the stored state objects themselves, so a later change of a
// seat is in the record already.
void RestarauntData::AdoptSavedStates() {
  const RestarauntSave* record = Table().GetSaveState(tierRestaraunt);
  if (!record || !record->States) return;
  const RestarauntSave::StateList& stored = *record->States;
  if (stored.size() > positionsForNPCs.size()) {
    engine::Log::Warning("RESTAURANTS: the save holds " + std::to_string(stored.size()) + " seat states for " +
                             StageTierName(tierRestaraunt) + ", which has " + std::to_string(positionsForNPCs.size()) +
                             " seats; the extra ones are kept unused",
                         Name());
  }
  for (size_t i = 0; i < stored.size() && i < positionsForNPCs.size(); ++i) {
    if (!stored[i]) {
      engine::Log::Warning("RESTAURANTS: seat state " + std::to_string(i) + " of " + StageTierName(tierRestaraunt) +
                               " is empty in the save; the seat keeps its designer state",
                           Name());
      continue;
    }
    positionsForNPCs[i].SetState(stored[i]);
  }
}

// A closed restaurant sells no crates: its platform's buttons wait for the purchase.
void RestarauntData::AllowCrateSales(bool allowed) {
  CratePlatform* platform = restarauntPlatform.Get();
  if (!platform) return;
  for (CratePlatform::ButtonPropety& button : platform->buttons)
    if (CrateButton* b = button.Button.Get()) b->SetCanBeInteracted(allowed);
}

void RestarauntData::SeatBought(size_t seat) {
  SpawnAI();
  // A seat bought before its restaurant opens is kept too, in a closed record
  // that the purchase of the restaurant opens.
  if (!Table().GetSaveState(tierRestaraunt)) Table().AddSave(tierRestaraunt, false);
  Table().AddSaveState(tierRestaraunt, positionsForNPCs);
  const engine::SceneObject* point = positionsForNPCs[seat].NpcPoint.Get();
  AnalyticsHelper::BuySlot(tierRestaraunt, point ? point->Name() : std::string());
}

// ---- view and panels ----

void RestarauntData::CheckPlatform(bool state) {
  isCheck = state;
  AutomatizationBuy* automation = AutomatizationBuy::Instance();
  if (!automation) return;
  // Never twice: a restaurant put in view again must not pay twice per press.
  automation->BuyAutomatization.Remove(this, &RestarauntData::BuyAuto);
  if (state) automation->BuyAutomatization.Add(this, &RestarauntData::BuyAuto);
}

void RestarauntData::CratePlatform_CheckOpen() {
  if (!isCheck) return;
  const int level = CurrentLevel();
  MenuUI* menu = MenuUI::Instance();
  if (BuyPanelUI* panel = menu ? menu->GetBuyPanel() : nullptr) {
    const engine::Handle<RestarauntData> self(this);
    panel->Show(restarauntIsOpen(), price, restarauntSprite, nameRestaraunt, levelNeedForOpen,
                level >= levelNeedForOpen, [self] {
                  if (RestarauntData* restaurant = self.Get()) restaurant->BuyRestaraunt();
                });
  }
  ShowAutomationOffer(level);
}

void RestarauntData::ShowAutomationOffer(int currentLevel) {
  AutomatizationBuy* automation = AutomatizationBuy::Instance();
  if (!automation) return;
  PlayerRestarauntData* registry = PlayerRestarauntData::Instance();
  if (RestarauntData* next = registry ? registry->GetRestarauntNext(tierRestaraunt) : nullptr) {
    const bool offer = next->restarauntIsOpen() && !isAutoBuy;
    automation->ShowBuy(autoPrice, lvlToAutoOpen, offer);
  }
  automation->Showlvl(currentLevel >= lvlToAutoOpen);
}

// ---- purchases ----

void RestarauntData::BuyRestaraunt() {
  if (restarauntIsOpen()) return;  // a stray press after the purchase pays nothing
  CoinUi* wallet = CoinUi::Instance();
  bool paid = false;
  if (wallet) wallet->RemoveCoin(price, paid);
  if (!paid) {
    ShowNoMoney();
    return;
  }
  restarauntIsOpen(true);
  AllowCrateSales(true);
  CratePlatform_CheckOpen();
  SpawnStart();
  MenuUI* menu = MenuUI::Instance();
  if (ConfettiPanel* confetti = menu ? menu->GetConfettiPanel() : nullptr) confetti->Show();
  if (ButtonsSwitchUI* buttons = menu ? menu->GetSwitchUI() : nullptr) buttons->ShowMoneyHave(false);
  if (PlayerRestarauntData* registry = PlayerRestarauntData::Instance()) registry->CheckMoneyForBuy(wallet->GetCoins());
  CheckRes();
  AnalyticsHelper::BuyRestaraunt(tierRestaraunt);
  SLS::Save();
  OnAnyRestarauntOpened().Raise(tierRestaraunt);
}

// Automation is sold while the next restaurant is open. The last restaurant
// has none: the button may still show the offer of the one before it, and a
// press must not charge this restaurant's price for it.
bool RestarauntData::NextIsOpen() const {
  PlayerRestarauntData* registry = PlayerRestarauntData::Instance();
  const RestarauntData* next = registry ? registry->GetRestarauntNext(tierRestaraunt) : nullptr;
  return next && next->restarauntIsOpen();
}

void RestarauntData::BuyAuto() {
  if (CurrentLevel() < lvlToAutoOpen || isAutoBuy || !NextIsOpen()) return;
  CoinUi* wallet = CoinUi::Instance();
  bool paid = false;
  if (wallet) wallet->RemoveCoin(autoPrice, paid);
  if (!paid) {
    ShowNoMoney();
    return;
  }
  IsAutoBuy(true);
  CheckRes();
  if (AutomatizationBuy* automation = AutomatizationBuy::Instance()) automation->ShowBuy(autoPrice, 0, false);
  AnalyticsHelper::BuyAutomatization(tierRestaraunt);
}

// ---- clients ----

void RestarauntData::SpawnStart() {
  for (const PositionsForNPC& seat : positionsForNPCs)
    if (seat.CheckBuy() && seat.CheckOpenPos()) SpawnAI();
}

void RestarauntData::SpawnAI() { StartRoutine(SendClientLater()); }

engine::Routine RestarauntData::SendClientLater() {
  co_await engine::WaitSeconds(timeToWaitSpawn);
  // Without a path or a look there is no client; the game's random numbers
  // are left as they are.
  if (waypointSystems.empty() || clientNpcAIs.empty()) co_return;
  WaypointSystem* path = GetRandomWayPoint();
  if (!path) co_return;
  engine::Random& random = engine::GameRandom();
  engine::SceneObject* look =
      clientNpcAIs[static_cast<size_t>(random.Range(0, static_cast<int>(clientNpcAIs.size())))].Get();
  if (look) CreateClient(*path, *look);
}

// The client's walk, order and leaving come with the client's behaviour;
// until then a client is its template, placed at the street end of its path.
void RestarauntData::CreateClient(WaypointSystem& path, engine::SceneObject& clientTemplate) {
  engine::SceneObject* start = path.GetPosForMove();
  if (!start) return;
  engine::Instantiate(clientTemplate, start->GetTransform().Position(), glm::quat(1, 0, 0, 0));
}

void RestarauntData::CheckRes() {
  // The cook starts serving and merging by itself once automated; its
  // behaviour comes with the cook, and the flag is what it will read.
}

WaypointSystem* RestarauntData::GetRandomWayPoint() const {
  if (waypointSystems.empty()) return nullptr;
  const int pick = engine::GameRandom().Range(0, static_cast<int>(waypointSystems.size()));
  return waypointSystems[static_cast<size_t>(pick)].Get();
}

PositionsForNPC* RestarauntData::PositionGet(int /*index*/, int& indLook) {
  haveFree = CheckForOpen();
  if (!haveFree) {
    indLook = 0;
    return SeatAt(0);
  }
  const int count = static_cast<int>(positionsForNPCs.size());
  int pick = 0;
  do {
    pick = engine::GameRandom().Range(0, count);
  } while (!positionsForNPCs[static_cast<size_t>(pick)].CheckOpenPos());
  SetCheckPointState(pick);
  indLook = pick;
  return SeatAt(pick);
}

engine::SceneObject* RestarauntData::GetPositionToRotate(int index) const {
  const PositionsForNPC* seat = SeatAt(index);
  return seat ? seat->CookPosition.Get() : nullptr;
}

void RestarauntData::AddCookQueue(int /*index*/) {
  // The cook's queue comes with the cook's behaviour.
}

void RestarauntData::SetCheckPointState(int index) {
  if (PositionsForNPC* seat = SeatAt(index)) seat->isOpenToNPC = false;
}

bool RestarauntData::CheckForOpen() const {
  for (const PositionsForNPC& seat : positionsForNPCs)
    if (seat.CheckOpenPos()) return true;
  return false;
}

void RestarauntData::OnDestroy() {
  // A sign may outlive its restaurant by a frame; its taps then buy nothing.
  for (PositionsForNPC& seat : positionsForNPCs) seat.ReleaseButton();
  if (AutomatizationBuy* automation = AutomatizationBuy::Registration())
    automation->BuyAutomatization.Remove(this, &RestarauntData::BuyAuto);
}

}  // namespace game
