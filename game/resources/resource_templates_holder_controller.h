#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"
#include "game/resources/base_resource.h"

namespace game {

// Every dish template of the game, in designer order.
class ResourceTemplatesHolderController : public SceneSingleton<ResourceTemplatesHolderController> {
 public:
  std::vector<engine::Handle<BaseResource>> resources;

  template <class V>
  void Reflect(V& v) {
    v("resources", resources);
  }

  // The first template of that tier and type. None is a designer-data error:
  // it is logged, naming tier and type, and null comes back so the asking
  // operation can stop where it is.
  BaseResource* GetConcreteResoure(ResourceTier tier, ResourceType type) const;
  // The same for a tier given as a number (the tier above the top one has no template).
  BaseResource* GetConcreteResoure(int tier, ResourceType type) const;
  // Whether a template of that tier and type is there, without a log line.
  bool HasTemplate(ResourceTier tier, ResourceType type) const { return FindTemplate(static_cast<int>(tier), type); }

 private:
  BaseResource* FindTemplate(int tier, ResourceType type) const;
};

// The catalogue's template, logging when either the catalogue or the template is missing.
BaseResource* FindDishTemplate(int tier, ResourceType type);

// A dish of the template out of its pool, placed; null, with a log line
// naming the template, when the scene has no pool for it.
BaseResource* TakeDish(const BaseResource& templ, const glm::vec3& position, const glm::quat& rotation);

}  // namespace game
