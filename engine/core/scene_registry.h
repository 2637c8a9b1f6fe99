#pragma once
#include <memory>

namespace engine {

class Host;
class Scene;

// What the host needs of the scene layer above it: where new objects go and a
// turn each frame for queued loads. The scene layer provides the real one
// (SceneManager) and registers how to make it as the program starts, so the
// host never includes scene code.
class SceneRegistry {
 public:
  virtual ~SceneRegistry() = default;
  virtual Scene* ActiveScene() const = 0;
  virtual void ProcessPending() = 0;
};

using SceneRegistryFactory = std::unique_ptr<SceneRegistry> (*)(Host&);
void SetSceneRegistryFactory(SceneRegistryFactory factory);
// Null when no scene layer is linked: objects then belong to no scene.
std::unique_ptr<SceneRegistry> MakeSceneRegistry(Host& host);

}  // namespace engine
