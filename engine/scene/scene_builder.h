#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/object_description.h"

namespace engine {

class Host;
class Scene;
class SceneObject;
class Transform;

// Builds objects from descriptions: every object and component first, then the
// designer values (so references may point forward), then the creation hooks,
// object by object. On any error nothing is left behind: the partly built
// objects are freed and `error` says what was wrong, naming object and field.
class SceneBuilder {
 public:
  SceneBuilder(Host& host, Scene& scene) : host_(host), scene_(scene) {}

  bool Build(const std::vector<ObjectDescription>& objects, Transform* parent, std::string* error,
             std::vector<SceneObject*>* roots = nullptr);

 private:
  SceneObject* Create(const ObjectDescription& d, Transform* parent, std::vector<SceneObject*>& created);

  Host& host_;
  Scene& scene_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<std::pair<const ObjectDescription*, SceneObject*>> order_;
};

}  // namespace engine
