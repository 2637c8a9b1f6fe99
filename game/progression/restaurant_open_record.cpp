/*
 * Looks up the tier's save record; a missing record counts as not open.
 */
#include "game/progression/restaurant_open_record.h"

#include "game/save/save_load_system.h"

namespace game {

bool IsRestaurantOpen(StageTier tier) {
  const RestarauntSave* record = SLS::Data().SaveRestarauntData.GetSave(tier);
  return record && record->IsOpen;
}

}  // namespace game
