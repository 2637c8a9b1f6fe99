/*
 * Lists a scene's top-level objects in creation order by filtering all the host's objects,
 * skipping those being destroyed.
 */
#include "engine/core/scene.h"

#include "engine/core/host.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : host_.Objects())
    if (o->GetScene() == this && !o->GetTransform().Parent() && !o->IsDestroying()) roots.push_back(o.get());
  return roots;
}

}  // namespace engine
