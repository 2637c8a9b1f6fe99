#include "game/progression/world_tier_advance.h"

#include "game/save/save_load_system.h"

namespace game {

bool IsRestaurantOpen(StageTier tier) {
  for (const auto& record : SLS::Data().SaveRestarauntData.saveData)
    if (record && record->Tier == tier && record->IsOpen) return true;
  return false;
}

}  // namespace game
