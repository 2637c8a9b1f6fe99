/*
 * Flips the navigation overlay flag on a key press while developer tools are on. The flag lives in
 * the navigation world, so this component keeps no state of its own about what is shown.
 */
#include "game/devtools/nav_mesh_view.h"

#include "engine/core/host.h"
#include "engine/navigation/navigation_world.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/devtools/developer_tools.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NavMeshView);

void NavMeshView::OnUpdate() {
  engine::Host& host = engine::Host::Current();
  if (!DeveloperTools::Enabled() || !host.GetInput().GetKeyDown(key)) return;
  engine::NavigationWorld& world = engine::NavigationWorld::Ensure(host);
  world.showOverlay = !world.showOverlay;
  engine::Log::Info(world.showOverlay ? "DEV: navigation shown" : "DEV: navigation hidden", Object().Name());
}

}  // namespace game
