/*
 * Enters a marked object in the navigation world when it is enabled and takes it out, if that
 * world exists, when disabled.
 */
#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/host.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSource);

void NavMeshSource::OnEnable() { NavigationWorld::Ensure(Host::Current()).Add(*this); }

void NavMeshSource::OnDisable() {
  if (NavigationWorld* world = NavigationWorld::Find(Host::Current())) world->Remove(*this);
}

}  // namespace engine
