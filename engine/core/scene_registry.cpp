#include "engine/core/scene_registry.h"

namespace engine {
namespace {
// Constant-initialised, so a registration during static initialisation is safe.
SceneRegistryFactory registeredFactory = nullptr;
}  // namespace

void SetSceneRegistryFactory(SceneRegistryFactory factory) { registeredFactory = factory; }

std::unique_ptr<SceneRegistry> MakeSceneRegistry(Host& host) {
  return registeredFactory ? registeredFactory(host) : nullptr;
}

}  // namespace engine
