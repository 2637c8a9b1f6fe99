#include "game/player/player_properties_setupper.h"

#include "engine/scene/component_types.h"
#include "game/resources/resource_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPropertiesSetupper);

void PlayerPropertiesSetupper::OnStart() { StartRoutine(LoadResourcesLater()); }

engine::Routine PlayerPropertiesSetupper::LoadResourcesLater() {
  co_await engine::WaitSeconds(resourcesLoadOffset);
  if (ResourceController* controller = ResourceController::Instance()) controller->Load();
}

}  // namespace game
