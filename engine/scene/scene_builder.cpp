#include "engine/scene/scene_builder.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reference_context.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

SceneObject* SceneBuilder::Create(const ObjectDescription& d, Transform* parent, std::vector<SceneObject*>& created) {
  SceneObject* o = nullptr;
  if (!d.prefab.empty()) {
    SceneObject* templ = host_.Scenes().LoadPrefab(d.prefab);
    if (!templ) return nullptr;
    o = Instantiate(*templ, parent);
    if (!o) return nullptr;
    o->SetName(d.name.empty() || d.name == "Object" ? templ->Name() : d.name);
  } else {
    o = host_.CreateObject(d.name, &scene_);
    if (parent) o->GetTransform().SetParent(parent, false);
    o->SetTag(d.tag);
    o->SetLayer(d.layer);
  }
  created.push_back(o);
  Transform& t = o->GetTransform();
  t.SetLocalPosition(d.position);
  t.SetLocalRotation(d.rotation);
  t.SetLocalScale(d.scale);
  if (!d.id.empty()) ids_[d.id] = o;
  order_.emplace_back(&d, o);
  for (const ComponentDescription& cd : d.components) {
    const ComponentType* type = ComponentTypes::Find(cd.type);
    if (!type) continue;  // reported by Fill
    Component* c = o->AddComponent(type->create());
    c->SetEnabled(cd.enabled);
  }
  for (const ObjectDescription& child : d.children)
    if (!Create(child, &t, created)) return nullptr;
  return o;
}

bool SceneBuilder::Build(const std::vector<ObjectDescription>& objects, Transform* parent, std::string* error,
                         std::vector<SceneObject*>* roots) {
  std::vector<SceneObject*> created;
  std::string problem;
  {
    Host::LifecycleBatch batch(host_);
    for (const ObjectDescription& d : objects) {
      SceneObject* root = Create(d, parent, created);
      if (!root) {
        problem = "cannot build object '" + d.name + "'";
        break;
      }
      if (roots) roots->push_back(root);
    }
    // Designer values, now that every referenced object exists.
    for (auto& [d, o] : order_) {
      if (!problem.empty()) break;
      const size_t firstOwn = o->Components().size() - d->components.size();
      size_t slot = firstOwn;
      ReferenceReadContext ctx{&ids_, &host_.Scenes(), ""};
      for (const ComponentDescription& cd : d->components) {
        const ComponentType* type = ComponentTypes::Find(cd.type);
        if (!type) {
          problem = "[" + o->Name() + "] unknown component type '" + cd.type + "'";
          break;
        }
        Component& c = *o->Components()[slot++];
        if (!type->read || cd.values.empty()) continue;
        ctx.where = "[" + o->Name() + "] " + cd.type;
        JsonReader reader(cd.values);
        reader.SetContext(&ctx);
        if (!type->read(c, reader)) {
          problem = ctx.where + ": " + reader.Error();
          break;
        }
      }
    }
    if (problem.empty()) {
      for (auto& [d, o] : order_) {
        batch.Add(o);
        if (!d->active) o->SetActive(false);
      }
    } else {
      // Free what was built before the batch would run its hooks.
      std::vector<SceneObject*> tops;
      for (SceneObject* o : created)
        if (o->GetTransform().Parent() == parent) tops.push_back(o);
      for (SceneObject* o : tops) host_.DestroyImmediate(o);
    }
  }
  if (!problem.empty()) {
    if (roots) roots->clear();
    if (error) *error = problem;
    return false;
  }
  return true;
}

}  // namespace engine
