/*
 * Maintains the in-memory purchase table, one record per restaurant. Writes go through RecordFor,
 * which creates a missing record, while reads and count refreshes leave the table without one.
 * Button entries are matched by dish type and shared with their users, but slot entries are
 * matched by position alone, so a platform's slot order must stay the same between saves.
 */
#include "game/crates/platform_data_save.h"

#include "game/crates/crate_platform_slot.h"

namespace game {

void WriteJson(engine::JsonWriter& writer, const SlotsProperty& slot) {
  writer.BeginObject();
  writer.Key("IsOpen");
  writer.Write(slot.IsOpen);
  writer.Key("ItemInSlots");
  writer.Write(slot.ItemInSlots);
  if (!slot.IsOpen && slot.quantityOfRecources != SlotsProperty::UnknownQuantity) {
    writer.Key("quantityOfRecources");
    writer.Write(slot.quantityOfRecources);
  }
  writer.EndObject();
}

Platform* PlatformDataSave::GetPlatformData(StageTier tier) const {
  // A null entry can only come from a hand-edited save; it is passed over.
  for (const auto& record : PlatformList)
    if (record && record->RestarauntType == tier) return record.get();
  return nullptr;
}

Platform& PlatformDataSave::AddRestaraunt(StageTier tier) {
  auto record = std::make_shared<Platform>();
  record->RestarauntType = tier;
  record->ButtonPropertys = std::make_shared<Platform::ButtonList>();
  // The list holds pointers, so the returned reference stays valid when PlatformList grows later.
  PlatformList.push_back(record);
  return *record;
}

Platform& PlatformDataSave::RecordFor(StageTier tier) {
  // CheckRestaraunt is true when the record is absent, so the dereference below cannot meet null.
  if (CheckRestaraunt(tier)) return AddRestaraunt(tier);
  return *GetPlatformData(tier);
}

void PlatformDataSave::SavePlatformButton(StageTier tier, const std::shared_ptr<ButtonProperty>& but) {
  if (!but) return;
  Platform& record = RecordFor(tier);
  if (!record.ButtonPropertys) record.ButtonPropertys = std::make_shared<Platform::ButtonList>();
  // The first entry of a dish type stays. Because it is shared, later changes to that object reach
  // the table without another call.
  for (const auto& entry : *record.ButtonPropertys)
    if (entry && entry->TypeRes == but->TypeRes) return;
  record.ButtonPropertys->push_back(but);
}

void PlatformDataSave::SaveSlotsForPlatform(StageTier tier, const SlotList& slots) {
  // AddNewSlot appends, so without this clear every save would add a second set of entries.
  RecordFor(tier).SlotsWithItem.clear();
  AddNewSlot(tier, slots);
}

void PlatformDataSave::AddNewSlot(StageTier tier, const SlotList& slots) {
  Platform& record = RecordFor(tier);
  for (const auto& handle : slots) {
    SlotsProperty entry;
    // A slot handle that resolves to nothing still yields a default open entry; skipping it would
    // shift all later entries onto the wrong slots.
    if (const CratePlatformSlot* slot = handle.Get()) {
      entry.IsOpen = slot->GetIsEmpty();
      // A slot keeps its reference after the crate leaves, so an open entry can also name a crate.
      if (const BaseCrate* crate = slot->GetCrateOnSlot()) {
        entry.ItemInSlots = crate->GetResourceProperty();
        entry.quantityOfRecources = crate->QuantityToSave();
      }
    }
    record.SlotsWithItem.push_back(entry);
  }
}

void PlatformDataSave::RefreshCrateCounts(StageTier tier, const SlotList& slots) {
  Platform* record = GetPlatformData(tier);
  if (!record) return;
  // Stops at the shorter list when the saved entries and the slots differ in number.
  for (size_t i = 0; i < record->SlotsWithItem.size() && i < slots.size(); ++i) {
    SlotsProperty& entry = record->SlotsWithItem[i];
    const CratePlatformSlot* slot = slots[i].Get();
    const BaseCrate* crate = slot ? slot->GetCrateOnSlot() : nullptr;
    // The entry's own IsOpen decides, not the slot's current state.
    if (!entry.IsOpen && crate) entry.quantityOfRecources = crate->QuantityToSave();
  }
}

std::shared_ptr<ButtonProperty> PlatformDataSave::GetDataForButton(StageTier tier, const ButtonProperty& prop) const {
  const Platform* record = GetPlatformData(tier);
  if (!record || !record->ButtonPropertys) return nullptr;
  for (const auto& entry : *record->ButtonPropertys)
    if (entry && entry->TypeRes == prop.TypeRes) return entry;
  return nullptr;
}

}  // namespace game
