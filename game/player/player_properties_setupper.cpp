#include "game/player/player_properties_setupper.h"

#include <algorithm>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/crates/crate_platform.h"
#include "game/player/player_position.h"
#include "game/resources/resource_controller.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/ui/buttons_switch_ui.h"
#include "game/ui/menu_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPropertiesSetupper);

namespace {
constexpr int kRightButton = 1;
constexpr int kLeftButton = 0;

ButtonsSwitchUI* SwitchButtons() {
  MenuUI* menu = MenuUI::Registration();
  return menu ? menu->GetSwitchUI() : nullptr;
}
}  // namespace

CratePlatform* PlayerPropertiesSetupper::PlatformAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= cratePlatform.size()) return nullptr;
  return cratePlatform[static_cast<size_t>(index)].Get();
}

// The restaurant list puts the restaurant in view; a level without one only
// moves the view to the platform.
CratePlatform* PlayerPropertiesSetupper::ShowRestaraunt(int index) const {
  if (PlayerRestarauntData* restaurants = PlayerRestarauntData::Registration())
    return restaurants->CheckRestarauntPlatform(index);
  return PlatformAt(index);
}

void PlayerPropertiesSetupper::OnStart() {
  if (!PlayerRestarauntData::Registration())
    engine::Log::Warning("PLAYER: the level has no restaurant list; the view steps through the platforms only", Name());
  RecallView();
  PlayerPosition* position = PlayerPosition::Instance();
  if (CratePlatform* first = ShowRestaraunt(indexCrate); first && position) position->SetLocalTier(*first);
  if (ButtonsSwitchUI* buttons = SwitchButtons()) {
    engine::Handle<PlayerPropertiesSetupper> self(this);
    const auto step = [self](int i) {
      if (PlayerPropertiesSetupper* s = self.Get()) s->SwitchCrate(i);
    };
    buttons->ShowLeft(step);
    buttons->ShowRight(step);
  }
  for (const auto& platform : cratePlatform) {
    if (CratePlatform* p = platform.Get()) p->Setup();
  }
  if (PlayerRestarauntData* restaurants = PlayerRestarauntData::Registration()) restaurants->SetupProperty();
  SwitchCrate(0);
  StartRoutine(LoadResourcesLater());
}

void PlayerPropertiesSetupper::SwitchCrate(int i) {
  ButtonsSwitchUI* buttons = SwitchButtons();
  const int last = static_cast<int>(cratePlatform.size()) - 1;
  if (last < 0) return;
  // The button towards an end is hidden there, so this only guards odd callers.
  indexCrate = std::clamp(indexCrate + i, 0, last);
  if (i != 0) RememberView();
  if (buttons && i < 0) buttons->ActiveButton(true, kRightButton);
  if (buttons && i > 0) buttons->ActiveButton(true, kLeftButton);
  PlayerPosition* position = PlayerPosition::Instance();
  if (CratePlatform* platform = ShowRestaraunt(indexCrate); platform && position) position->SetLocalTier(*platform);
  if (!buttons) return;
  if (indexCrate <= 0) {
    buttons->ActiveButton(false, kLeftButton);
  } else if (indexCrate >= last) {
    buttons->ActiveButton(false, kRightButton);
    buttons->ShowMoneyHave(false);
  }
}

// A stored index past this level's restaurants (another build of the level)
// falls back to the nearest one.
void PlayerPropertiesSetupper::RecallView() {
  engine::Host* host = engine::Host::CurrentOrNull();
  const int last = static_cast<int>(cratePlatform.size()) - 1;
  if (!host || last < 0 || !host->Settings().HasKey(ViewKey)) return;
  indexCrate = std::clamp(host->Settings().GetInt(ViewKey, indexCrate), 0, last);
}

// Losing the view to a power cut costs nothing, so the write waits for the
// next durable one instead of syncing the disk on every arrow tap.
void PlayerPropertiesSetupper::RememberView() const {
  engine::Host* host = engine::Host::CurrentOrNull();
  if (!host) return;
  host->Settings().MarkExpendable(ViewKey);
  host->Settings().SetInt(ViewKey, indexCrate);
  host->Settings().Flush();
}

engine::Routine PlayerPropertiesSetupper::LoadResourcesLater() {
  co_await engine::WaitSeconds(resourcesLoadOffset);
  if (ResourceController* controller = ResourceController::Instance()) controller->Load();
}

}  // namespace game
