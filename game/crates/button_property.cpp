/*
 * Raises a crate button's record by one tier and hands price entries to the button. AddTier
 * changes the record in place, so everyone sharing it sees the new tier.
 */
#include "game/crates/button_property.h"

#include "game/crates/button_level_stage.h"
#include "game/crates/crate_button.h"
#include "game/crates/crates_template_holder.h"
#include "game/services/analytics_helper.h"

namespace game {

void ButtonProperty::AddTier(const std::function<void(CrateButton&)>& LevelUp, CrateButton& button,
                             StageTier tierStage) {
  // At Fourth the next value exceeds TopTier, so this returns before LevelUp runs and CountBuy
  // keeps growing.
  if (static_cast<int>(TierRes) + 1 > static_cast<int>(TopTier)) return;
  if (LevelUp) LevelUp(button);
  TierRes = static_cast<ResourceTier>(static_cast<int>(TierRes) + 1);
  CountBuy = 0;
  // The button's own record; in normal play this very one.
  const ButtonProperty* p = button.resourceType ? button.resourceType.get() : this;
  if (CratesTemplateHolder* holder = CratesTemplateHolder::Instance()) holder->SwitchPercentToRestaraunt(tierStage, *p);
  AnalyticsHelper::UpgradeButton(*p);
}

void ButtonProperty::UpdateButton(CrateButton& button, const ButtonlevelStage& buttonProp) const {
  button.SetLevelStageButton(buttonProp);
}

}  // namespace game
