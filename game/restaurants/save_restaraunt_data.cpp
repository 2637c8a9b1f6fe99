/*
 * Keeps one record per restaurant tier, and the methods reach it through the same linear search.
 * AddSave has to run before seat states or the automation flag can be stored, because AddSaveState
 * and UpdateSave do nothing when the search finds no record.
 */
#include "game/restaurants/save_restaraunt_data.h"

#include "game/restaurants/positions_for_npc.h"
#include "game/save/save_load_system.h"

namespace game {

RestarauntSave* SaveRestarauntData::GetSaveState(StageTier tier) const {
  // A null entry can only come from a hand-edited save; it is passed over.
  for (const auto& record : saveData)
    if (record && record->Tier == tier) return record.get();
  return nullptr;
}

RestarauntSave* SaveRestarauntData::GetSave(StageTier tier) const { return GetSaveState(tier); }

bool SaveRestarauntData::CheckSave(StageTier tier) {
  if (tier == StageTier::FastFoodRestaurant) {
    AddSave(tier, true);
    // The stored IsOpen is not consulted for this tier, so a record holding false still reads as
    // open.
    return true;
  }
  const RestarauntSave* record = GetSaveState(tier);
  return record && record->IsOpen;
}

void SaveRestarauntData::AddSave(StageTier tier, bool state) {
  // An existing record keeps its IsOpen: adding a closed tier again with true leaves it closed and
  // writes nothing.
  if (GetSaveState(tier)) return;
  auto record = std::make_shared<RestarauntSave>();
  record->Tier = tier;
  record->IsOpen = state;
  saveData.push_back(record);
  SLS::Save();
}

void SaveRestarauntData::AddSaveState(StageTier tier, const engine::Array<PositionsForNPC>& state) {
  RestarauntSave* record = GetSaveState(tier);
  if (!record) return;
  auto states = std::make_shared<RestarauntSave::StateList>();
  states->reserve(state.size());
  for (const PositionsForNPC& seat : state) states->push_back(seat.states);
  record->States = states;
  SLS::Save();
}

void SaveRestarauntData::UpdateSave(StageTier tier, bool state) {
  if (RestarauntSave* record = GetSaveState(tier)) record->isAutoBuy = state;
}

}  // namespace game
