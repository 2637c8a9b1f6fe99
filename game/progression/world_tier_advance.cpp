/*
 * Looks a restaurant up in the save data; one without a record counts as closed.
 */
#include "game/progression/world_tier_advance.h"

#include "game/save/save_load_system.h"

namespace game {

bool IsRestaurantOpen(StageTier tier) {
  const RestarauntSave* record = SLS::Data().SaveRestarauntData.GetSave(tier);
  return record && record->IsOpen;
}

}  // namespace game
