/*
 * Runs a stage's crate platform: it sells crates through its buttons, puts them in slots and keeps
 * the save data in step. Setup restores stored crates, swaps in stored button records, then wires
 * the buttons and level events. A press goes through ContainerButton_OnInteracted to AddCrate,
 * which checks price, slot, template and wallet before paying; SpawnCrate then makes the crate and
 * CountPurchase advances the button. Button records are shared pointers, so a tier gained in a
 * purchase reaches the button as well. Emptied slots and released dishes lead to SaveSlots and
 * RequestSave.
 */
#include "game/crates/crate_platform.h"

#include <string>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "game/crates/crates_template_holder.h"
#include "game/economy/coin_ui.h"
#include "game/economy/particles_controller.h"
#include "game/progression/level_controller.h"
#include "game/save/save_load_system.h"
#include "game/services/taptic.h"
#include "game/ui/menu_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CratePlatform);

namespace {

// The member pointer picks which MenuUI getter to call, so the out-of-space and no-money messages
// share the same null checks.
void ShowMessage(OutOfSpaceUI* (MenuUI::*which)() const) {
  if (MenuUI* menu = MenuUI::Instance())
    if (OutOfSpaceUI* message = (menu->*which)()) message->Show();
}

}  // namespace

engine::StaticEvent<>& CratePlatform::OnAnyCrateBuyed() {
  static engine::StaticEvent<> event;
  return event;
}

const ButtonlevelStage* CratePlatform::ButtonPropety::LevelStage(ResourceTier tier) const {
  for (const ButtonlevelStage& stage : CountToUpLevel)
    if (stage.TierRes == tier) return &stage;
  return nullptr;
}

PlatformDataSave& CratePlatform::Saves() const { return SLS::Data().PlatformButtonData; }

// Scans the host's platforms on each call and returns the first match; callers get null when there
// is no current host or no platform for that stage.
CratePlatform* CratePlatform::ForTier(StageTier tier) {
  engine::Host* host = engine::Host::CurrentOrNull();
  if (!host) return nullptr;
  for (CratePlatform* platform : host->FindObjectsOfType<CratePlatform>())
    if (platform->tierThis == tier) return platform;
  return nullptr;
}

const CratePlatform::ButtonPropety* CratePlatform::FirstButtonFor(ResourceType type) const {
  for (const ButtonPropety& button : buttons)
    if (button.Types && button.Types->TypeRes == type) return &button;
  return nullptr;
}

CratePlatform::ButtonPropety* CratePlatform::FirstButtonFor(ResourceType type) {
  // The lookup is written once, in the const overload; the cast only removes the const added here,
  // as this object is not const.
  return const_cast<ButtonPropety*>(static_cast<const CratePlatform*>(this)->FirstButtonFor(type));
}

ResourceTier CratePlatform::GetMinTierFromButton(ResourceType type) const {
  if (const ButtonPropety* button = FirstButtonFor(type)) return button->Types->TierRes;
  engine::Log::Warning(
      std::string("CRATES: no button sells ") + ResourceTypeName(type) + "; orders of it start at the first tier",
      Name());
  return ResourceTier::First;
}

// Not a plain getter: each call raises PeekThis first, even when no camera object is set and the
// result is null.
engine::SceneObject* CratePlatform::GetCamera() {
  PeekThis.Raise();
  return cameraTransform.Get();
}

BaseCrate* CratePlatform::GetSpecificCrate(const ButtonProperty& type) const {
  CratesTemplateHolder* holder = CratesTemplateHolder::Instance();
  return holder ? holder->GetConcreteCrate(type.TierRes, tierThis, type.TypeRes) : nullptr;
}

// Updates the slots' record in the save data only; callers follow it with RequestSave to ask for
// the write.
void CratePlatform::SaveSlots() { Saves().SaveSlotsForPlatform(tierThis, slots); }

void CratePlatform::LevelUpButton(CrateButton& prop) {
  ParticlesController* effects = ParticlesController::Instance();
  if (!effects) return;
  const engine::Transform& t = prop.GetTransform();
  effects->InstantiateGoldCoinsExplosion(t.Position() + glm::vec3(0, 0.5f, 0), t.Rotation());
}

// ---- setup ----

void CratePlatform::Setup() {
  if (isSetUp_) {
    engine::Log::Warning("CRATES: platform set up twice; the second time is ignored", Name());
    return;
  }
  isSetUp_ = true;
  // Button records are adopted before LoadButtons, which dereferences each Types pointer and hands
  // it to its CrateButton; a record swapped in later would leave the button selling by the old
  // one.
  RestoreSlots();
  AdoptStoredButtons();
  LoadButtons();
  if (LevelController* levels = LevelController::Instance()) {
    levels->OnLevelGained.Add(this, &CratePlatform::OnLevelGained);
    levels->OnWorldTierIncresed.Add(this, &CratePlatform::OnWorldTierIncresed);
  }
  resourceTier = SLS::Data().ruleThemAllData.currentPlatformTier.Value();
  // Each write carries the crates' counts as they are at that moment, beside
  // the board of the same moment (a dish that landed leaves its crate's count).
  if (SaveLoadSystem* store = SaveLoadSystem::Registration())
    store->OnBeforeWrite.Subscribe(this, [this] { Saves().RefreshCrateCounts(tierThis, slots); });
}

// Every platform follows its slots, record or not: a crate used up before the
// first save of the slots would otherwise come back full after a reload.
void CratePlatform::FollowSlots() {
  // The callback is stored in the slot, so it holds a handle instead of a bare pointer and does
  // nothing once the platform is gone.
  const engine::Handle<CratePlatform> self(this);
  const auto slotEmptied = [self] {
    if (CratePlatform* platform = self.Get()) {
      platform->SaveSlots();
      RequestSave();
    }
  };
  for (const auto& handle : slots)
    if (CratePlatformSlot* slot = handle.Get()) slot->isDestroy.push_back(slotEmptied);
}

void CratePlatform::RestoreSlots() {
  FollowSlots();
  const Platform* record = Saves().GetPlatformData(tierThis);
  if (!record) return;
  // Stored entries match slots by index, so reordering the platform's slot list would put saved
  // crates in other places.
  for (size_t i = 0; i < record->SlotsWithItem.size(); ++i) {
    const SlotsProperty& stored = record->SlotsWithItem[i];
    if (stored.IsOpen || !stored.ItemInSlots) continue;
    if (i >= slots.size() || !slots[i]) {
      engine::Log::Warning("CRATES: the save names slot " + std::to_string(i) + ", which this platform lacks", Name());
      continue;
    }
    if (stored.quantityOfRecources == 0) continue;  // used up; only its leaving was not written
    // Restored with isBuy false, so nothing is counted or saved here. ResumeWith can follow the
    // spawn because the crate reads the quantity only when its OnStart runs.
    if (BaseCrate* templ = GetSpecificCrate(*stored.ItemInSlots))
      if (BaseCrate* crate = SpawnCrate(*slots[i], stored.ItemInSlots, *templ, false))
        crate->ResumeWith(stored.quantityOfRecources);
  }
}

void CratePlatform::AdoptStoredButtons() {
  for (ButtonPropety& button : buttons) {
    if (!button.Types) button.Types = std::make_shared<ButtonProperty>();
    // Replaces the pointer instead of copying values, so later changes to CountBuy and TierRes
    // land in the stored record itself.
    if (auto stored = Saves().GetDataForButton(tierThis, *button.Types)) button.Types = stored;
  }
}

void CratePlatform::LoadButtons() {
  CratesTemplateHolder* holder = CratesTemplateHolder::Instance();
  for (ButtonPropety& button : buttons) {
    CrateButton* crateButton = button.Button.Get();
    if (!crateButton) {
      engine::Log::Error("CRATES: a platform button has no CrateButton; it is left out", Name());
      continue;
    }
    // Load comes before the price lookup because it can lower a stored Fifth to Fourth in this
    // shared record, and the entry must match the final tier.
    crateButton->Load(button.Types);
    // Prices come from the first button that sells this type, as they do in AddCrate, so a second
    // button of the same type shows the price that will be charged.
    const ButtonPropety* owner = FirstButtonFor(button.Types->TypeRes);
    if (const ButtonlevelStage* entry = owner ? owner->LevelStage(button.Types->TierRes) : nullptr)
      button.Types->UpdateButton(*crateButton, *entry);
    else
      engine::Log::Error(std::string("CRATES: the ") + ResourceTypeName(button.Types->TypeRes) + " button has no " +
                             ResourceTierName(button.Types->TierRes) + " price entry",
                         Name());
    if (holder) holder->SwitchPercentToRestaraunt(tierThis, *button.Types);
    crateButton->OnInteracted.Add(this, &CratePlatform::ContainerButton_OnInteracted);
  }
}

// ---- purchase ----

void CratePlatform::ContainerButton_OnInteracted(std::shared_ptr<ButtonProperty> type) { AddCrate(std::move(type)); }

// Keeps the order of the slot list, so AddCrate's front() fills the first empty slot; handles that
// no longer resolve are left out.
std::vector<CratePlatformSlot*> CratePlatform::EmptySlots() const {
  std::vector<CratePlatformSlot*> empty;
  for (const auto& handle : slots)
    if (CratePlatformSlot* slot = handle.Get(); slot && slot->GetIsEmpty()) empty.push_back(slot);
  return empty;
}

void CratePlatform::AddCrate(std::shared_ptr<ButtonProperty> type) {
  // The payment, the crate in its slot and the button's count are one purchase on disk.
  const SaveBatch purchase;
  OnAnyCrateBuyed().Raise();
  if (!type) {
    engine::Log::Warning("CRATES: a button was pressed before its platform was set up", Name());
    return;
  }
  const std::vector<CratePlatformSlot*> empty = EmptySlots();
  const ButtonPropety* owner = FirstButtonFor(type->TypeRes);
  const ButtonlevelStage* entry = owner ? owner->LevelStage(type->TierRes) : nullptr;
  if (!entry) {
    engine::Log::Error(std::string("CRATES: no price for a ") + ResourceTierName(type->TierRes) + " " +
                           ResourceTypeName(type->TypeRes) + " crate; nothing bought",
                       Name());
    return;
  }
  if (empty.empty()) {
    ShowMessage(&MenuUI::GetOutOfSpaceUI);
    return;
  }
  // Known before paying: coins are never taken for a crate that cannot be made.
  BaseCrate* templ = GetSpecificCrate(*type);
  CoinUi* wallet = CoinUi::Instance();
  if (!templ || !wallet) return;
  bool paid = false;
  // RemoveCoin reports through paid whether the price was taken; only then is a crate spawned.
  wallet->RemoveCoin(entry->Price, paid);
  if (paid)
    SpawnCrate(*empty.front(), type, *templ, true);
  else
    ShowMessage(&MenuUI::GetNoMoneyUI);
}

// Shared by purchases and restoring: both get the effect, the copy, the slot and the release
// listener, while counting and saving are for purchases alone. Returns null if the template cannot
// be copied.
BaseCrate* CratePlatform::SpawnCrate(CratePlatformSlot& slot, const std::shared_ptr<ButtonProperty>& type,
                                     BaseCrate& crateTemplate, bool isBuy) {
  const engine::Transform& place = slot.GetTransform();
  if (ParticlesController* effects = ParticlesController::Instance())
    effects->InstantiateSpawnCrateVfx(place.Position(), place.Rotation());
  BaseCrate* crate = nullptr;
  if (engine::SceneObject* copy =
          engine::Instantiate(crateTemplate.Object(), place.Position(), place.Rotation(), &GetTransform()))
    crate = copy->GetComponent<BaseCrate>();
  if (!crate) {
    engine::Log::Error("CRATES: the crate template could not be copied", Name());
    return nullptr;
  }
  crate->PlaySpawnFedback();
  slot.SetCrateOnSlot(*crate);
  // The crate passes this stage on to each dish it releases, so it has to be set before the first
  // tap.
  crate->RestaraunTier(tierThis);
  crate->OnDishReleased.Add(this, &CratePlatform::OnCrateDishReleased);
  if (!isBuy) return crate;
  CountPurchase(type);
  Taptic::Light();
  // The slots are stored after SetCrateOnSlot, so the record can include the new crate.
  Saves().SaveSlotsForPlatform(tierThis, slots);
  // The table goes out with the payment: both are in the purchase's batch.
  RequestSave();
  OnCrateBuyed.Raise();
  return crate;
}

// The count left in each crate is part of the slots' entries.
void CratePlatform::OnCrateDishReleased() {
  SaveSlots();
  RequestSave();
}

// Adds one sale to the record, raises its tier when the goal is met, then refreshes the button and
// stores the record. With CountToLevel 5, a count of 4 becomes 5, CheckCount passes, and AddTier
// moves to the next tier with the count back at 0.
void CratePlatform::CountPurchase(const std::shared_ptr<ButtonProperty>& type) {
  type->CountBuy += 1;
  ButtonPropety* b = FirstButtonFor(type->TypeRes);
  if (!b) return;
  const ButtonlevelStage* entry = b->LevelStage(type->TierRes);
  if (entry && entry->CheckCount(type->CountBuy) && b->Button)
    type->AddTier([this](CrateButton& button) { LevelUpButton(button); }, *b->Button, tierThis);
  b->Types = type;
  // Looked up again because AddTier may have changed TierRes; the earlier entry still belongs to
  // the old tier and would show its price and goal.
  if (const ButtonlevelStage* shown = b->LevelStage(b->Types->TierRes); shown && b->Button)
    b->Types->UpdateButton(*b->Button, *shown);
  Saves().SavePlatformButton(tierThis, b->Types);
}

// ---- platform tier counter ----

void CratePlatform::OnLevelGained() {
  // This counter belongs to the platform and is separate from the buttons' tiers: it climbs one
  // step per level, stops at Fifth, and returns to First when the world tier rises.
  if (resourceTier == ResourceTier::Fifth) return;
  StorePlatformTier(static_cast<ResourceTier>(static_cast<int>(resourceTier) + 1));
}

void CratePlatform::OnWorldTierIncresed() { StorePlatformTier(ResourceTier::First); }

void CratePlatform::StorePlatformTier(ResourceTier tier) {
  // The member and the saved value change together, so the tier that Setup reads back matches the
  // one last used here.
  resourceTier = tier;
  SLS::Data().ruleThemAllData.currentPlatformTier.SetValue(tier);
}

}  // namespace game
