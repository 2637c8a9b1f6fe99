/*
 * Builds object trees from descriptions in phases: create all objects and components, fill in
 * values, apply overrides, run the checks, then switch off inactive objects and queue the hooks. A
 * non-empty `problem_` makes the later phases stop and sends Build to its cleanup. A prefab
 * instance is built by a nested SceneBuilder that hands its hook order to the outer one. `ids_`,
 * `order_` and `hookOrder_` are not reset by Build, so use a fresh builder for each call.
 */
#include "engine/scene/scene_builder.h"

#include "engine/core/host.h"
#include "engine/core/scene.h"
#include "engine/data/json_reader.h"
#include "engine/scene/build_checks.h"
#include "engine/scene/component_types.h"
#include "engine/scene/object_path.h"
#include "engine/scene/reference_context.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

std::string Where(const SceneObject& o) { return "[" + o.Name() + "]"; }

// The one component of the named type on `o`.
Component* FindOneComponent(SceneObject& o, const ComponentType& type, std::string& problem) {
  Component* found = nullptr;
  for (const auto& c : o.Components()) {
    // Compares the exact type, so a component of a derived type does not count as a match.
    if (std::type_index(typeid(*c)) != type.type) continue;
    if (found) return problem = "the object has two components " + type.name + "; overrides need one", nullptr;
    found = c.get();
  }
  if (!found) problem = "the object has no component " + type.name;
  return found;
}

}  // namespace

// For a prefab instance, tag and layer stay those of the prefab; the name is chosen below and
// Create sets the placement.
SceneObject* SceneBuilder::CreateObject(const ObjectDescription& d, Transform* parent) {
  if (d.prefab.empty()) {
    SceneObject* o = host_.CreateObject(d.name, &scene_);
    if (parent) o->GetTransform().SetParent(parent, false);
    o->SetTag(d.tag);
    o->SetLayer(d.layer);
    hookOrder_.push_back(o);
    return o;
  }
  // Built straight from the prefab's file, under its own ids, with its hooks
  // handed to this build: no template object to copy.
  SceneManager& scenes = host_.Scenes();
  std::string why;
  const ObjectDescription* root = scenes.PrefabRoot(d.prefab, &why);
  // A refused entry is treated like a missing prefab, with the reason in `why`. Once entered, the
  // prefab must be left again, so LeavePrefab is called before the result is looked at.
  if (root && !scenes.EnterPrefab(d.prefab, &why)) root = nullptr;
  if (!root) {
    problem_ = "[" + d.name + "] cannot use the prefab '" + d.prefab + "': " + why;
    return nullptr;
  }
  std::vector<ObjectDescription> instance{*root};
  // "Object" is the description's default name, so it counts as unnamed and the prefab's own name
  // is used.
  instance.front().name = d.name.empty() || d.name == "Object" ? root->name : d.name;
  SceneBuilder inner(host_, scene_);
  inner.DeferHooksTo(&hookOrder_);
  std::vector<SceneObject*> roots;
  const bool built = inner.Build(instance, parent, &why, &roots);
  scenes.LeavePrefab();
  if (!built) {
    problem_ = "[" + instance.front().name + "] prefab '" + d.prefab + "': " + why;
    return nullptr;
  }
  // One description went in, so a successful build gives exactly one root.
  return roots.front();
}

// Creates one object and, recursively, its children. On failure it returns null and frees nothing:
// what exists so far is in `created`, and Build destroys it.
SceneObject* SceneBuilder::Create(const ObjectDescription& d, Transform* parent, std::vector<SceneObject*>& created) {
  // Unknown types are refused before anything is built for them.
  for (const ComponentDescription& cd : d.components) {
    if (ComponentTypes::Find(cd.type)) continue;
    problem_ = "[" + d.name + "] unknown component type '" + cd.type + "'";
    return nullptr;
  }
  SceneObject* o = CreateObject(d, parent);
  if (!o) return nullptr;
  created.push_back(o);
  Transform& t = o->GetTransform();
  t.SetLocalPosition(d.position);
  t.SetLocalRotation(d.rotation);
  t.SetLocalScale(d.scale);
  if (!d.id.empty()) ids_[d.id] = o;
  // `own` runs parallel to `d.components`, and FillValues pairs them by index. Components that
  // came from a prefab are not in it; the nested build has already filled those.
  Built built{&d, o, {}};
  for (const ComponentDescription& cd : d.components) {
    Component* c = o->AddComponent(ComponentTypes::Find(cd.type)->create());
    c->SetEnabled(cd.enabled);
    built.own.push_back(c);
  }
  // Keeps a pointer to the description, which must therefore outlive the build. Parents come
  // before their children.
  order_.push_back(std::move(built));
  for (const ObjectDescription& child : d.children)
    if (!Create(child, &t, created)) return nullptr;
  return o;
}

bool SceneBuilder::FillValues(const Built& built, ReferenceReadContext& ctx) {
  for (size_t i = 0; i < built.own.size(); ++i) {
    const ComponentDescription& cd = built.description->components[i];
    const ComponentType* type = ComponentTypes::Find(cd.type);
    // A type without a reader, or an empty text, leaves the component as it was created.
    if (!type->read || cd.values.empty()) continue;
    ctx.where = Where(*built.object) + " " + cd.type;
    JsonReader reader(cd.values);
    reader.SetContext(&ctx);
    if (!type->read(*built.own[i], reader)) {
      problem_ = ctx.where + ": " + reader.Error();
      return false;
    }
  }
  return true;
}

// Finds the target by path below the instance, then the single component of the named type on it,
// and reads the override's values over what is there.
bool SceneBuilder::ApplyOverride(SceneObject& instance, const ValueOverride& o, ReferenceReadContext& ctx) {
  const std::string where = Where(instance) + " override at offset " + std::to_string(o.offset);
  std::string problem;
  const ComponentType* type = ComponentTypes::Find(o.component);
  SceneObject* target = FindByPath(instance, o.object, problem);
  Component* c = nullptr;
  if (!type)
    problem = "unknown component type '" + o.component + "'";
  else if (target)
    c = FindOneComponent(*target, *type, problem);
  // `c` is null whenever the type is unknown, so `type` is not dereferenced then. An empty
  // `problem` here means the component was found but its type has no reader.
  if (!c || !type->read) {
    problem_ = where + ": " + (problem.empty() ? o.component + " has no designer values" : problem);
    return false;
  }
  ctx.where = Where(*target) + " " + o.component;
  JsonReader reader(o.values);
  // References in an override resolve against the ids of the file that holds the instance, not
  // those inside the prefab.
  reader.SetContext(&ctx);
  reader.RefuseUnknownKeys(true);  // an override of a field that is not there would do nothing
  if (type->read(*c, reader)) return true;
  problem_ = where + " (" + ctx.where + "): " + reader.Error();
  return false;
}

bool SceneBuilder::ApplyOverrides(const Built& built, ReferenceReadContext& ctx) {
  for (const ValueOverride& o : built.description->overrides)
    if (!ApplyOverride(*built.object, o, ctx)) return false;
  return true;
}

bool SceneBuilder::Build(std::span<const ObjectDescription> objects, Transform* parent, std::string* error,
                         std::vector<SceneObject*>* roots) {
  std::vector<SceneObject*> created;
  problem_.clear();
  {
    Host::LifecycleBatch batch(host_);
    for (const ObjectDescription& d : objects) {
      SceneObject* root = Create(d, parent, created);
      if (!root) {
        if (problem_.empty()) problem_ = "cannot build object '" + d.name + "'";
        break;
      }
      if (roots) roots->push_back(root);
    }
    // Designer values, now that every referenced object exists; then the
    // instances' overrides, which win over what their prefab holds.
    ReferenceReadContext ctx{&ids_, &host_.Scenes(), ""};
    for (const Built& built : order_)
      if (!problem_.empty() || !FillValues(built, ctx)) break;
    for (const Built& built : order_)
      if (!problem_.empty() || !ApplyOverrides(built, ctx)) break;
    // The checks get `hookOrder_`, which also holds the objects of nested prefab instances.
    if (runChecks_) {
      for (BuildCheck check : BuildChecks())
        if (!problem_.empty() || !check(host_.Scenes(), hookOrder_, problem_)) break;
    }
    if (problem_.empty()) {
      // Done before the objects join the batch, so the hooks find the active flags already set.
      for (const Built& built : order_)
        if (!built.description->active) built.object->SetActive(false);
      // A nested build passes its objects up, so their hooks wait for the outermost build and are
      // dropped if that one fails.
      for (SceneObject* o : hookOrder_) {
        if (deferTo_)
          deferTo_->push_back(o);
        else
          batch.Add(o);
      }
    } else {
      // Free what was built before the batch would run its hooks.
      std::vector<SceneObject*> tops;
      // Only objects directly under `parent` are picked, as the rest belong to their trees. They
      // are gathered before any is destroyed, so that no Parent() call reaches an object already
      // gone.
      for (SceneObject* o : created)
        if (o->GetTransform().Parent() == parent) tops.push_back(o);
      for (SceneObject* o : tops) host_.DestroyImmediate(o);
    }
  }
  if (!problem_.empty()) {
    // The roots collected so far have been destroyed, so the caller must not see them.
    if (roots) roots->clear();
    if (error) *error = problem_;
    return false;
  }
  return true;
}

}  // namespace engine
