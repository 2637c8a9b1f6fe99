#pragma once
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/object_description.h"

namespace engine {

class Component;
class Host;
class Scene;
class SceneObject;
class Transform;
struct ReferenceReadContext;

// Builds objects from descriptions: every object and component first, then the
// designer values (so references may point forward) and the overrides of
// prefab instances, then the creation hooks, object by object. On any error
// nothing is left behind: the partly built objects are freed and `error` says
// what was wrong, naming object and field.
class SceneBuilder {
 public:
  SceneBuilder(Host& host, Scene& scene) : host_(host), scene_(scene) {}

  bool Build(std::span<const ObjectDescription> objects, Transform* parent, std::string* error,
             std::vector<SceneObject*>* roots = nullptr);
  // Inside another build: hand the built objects, in order, to the outer
  // builder instead of giving them their hooks here.
  void DeferHooksTo(std::vector<SceneObject*>* hookOrder) { deferTo_ = hookOrder; }
  // For scenes and prefabs read from files: run the registered build checks.
  void RunBuildChecks() { runChecks_ = true; }

 private:
  struct Built {
    const ObjectDescription* description;
    SceneObject* object;
    std::vector<Component*> own;  // one per description component, in order
  };

  SceneObject* Create(const ObjectDescription& d, Transform* parent, std::vector<SceneObject*>& created);
  SceneObject* CreateObject(const ObjectDescription& d, Transform* parent);
  bool FillValues(const Built& built, ReferenceReadContext& ctx);
  bool ApplyOverrides(const Built& built, ReferenceReadContext& ctx);
  bool ApplyOverride(SceneObject& instance, const ValueOverride& o, ReferenceReadContext& ctx);

  Host& host_;
  Scene& scene_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<Built> order_;
  std::vector<SceneObject*> hookOrder_;  // every object built, nested copies at their place
  std::vector<SceneObject*>* deferTo_ = nullptr;
  bool runChecks_ = false;
  std::string problem_;
};

}  // namespace engine
