#include "engine/core/scene_registry.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

std::unique_ptr<SceneRegistry> MakeSceneManager(Host& host) { return std::make_unique<SceneManager>(host); }

// Every host made after static initialisation gets a scene manager.
[[maybe_unused]] const bool registered = (SetSceneRegistryFactory(&MakeSceneManager), true);

}  // namespace
}  // namespace engine
