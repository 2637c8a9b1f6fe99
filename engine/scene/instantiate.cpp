/*
 * Copies live object trees by writing them into an ObjectDescription and building that with a
 * SceneBuilder, the way a scene file is built. DescribeTree numbers the tree and then describes
 * it, and BuildCopy turns the description into objects. InstantiateCopies does this once and
 * clones the rest from the first copy where the cloner allows it.
 */
#include "engine/scene/instantiate.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/reference_context.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/tree_clone.h"

namespace engine {
namespace {

// Gives the root "copy0" and numbers on depth first. The whole tree is numbered before Describe
// writes any values, because a component may refer to an object that comes later in the tree.
void AssignIds(const SceneObject& o, ReferenceWriteContext& ctx) {
  ctx.localIds[o.Id().index] = "copy" + std::to_string(ctx.localIds.size());
  ctx.generations[o.Id().index] = o.Id().generation;
  for (const Transform* c : o.GetTransform().Children()) AssignIds(c->Object(), ctx);
}

// Leaves `d.prefab` empty, so a prefab instance is copied object by object as it stands now and
// not built again from its file.
bool Describe(const SceneObject& o, ReferenceWriteContext& ctx, ObjectDescription& d) {
  d.id = ctx.localIds[o.Id().index];
  d.name = o.Name();
  d.tag = o.Tag();
  d.layer = o.Layer();
  d.active = o.ActiveSelf();
  const Transform& t = o.GetTransform();
  d.position = t.LocalPosition();
  d.rotation = t.LocalRotation();
  d.scale = t.LocalScale();
  for (const auto& c : o.Components()) {
    if (o.IsDestroying()) break;
    const ComponentType* type = ComponentTypes::Of(*c);
    if (!type) {
      Log::Error(std::string("SCENE: cannot copy a component of an unregistered type (") + typeid(*c).name() + ")",
                 o.Name());
      return false;
    }
    ComponentDescription cd;
    cd.type = type->name;
    cd.enabled = c->Enabled();
    if (type->write) {
      JsonWriter w;
      // With this context ReferenceText writes targets inside the tree as "#copyN", which the
      // builder resolves to the new objects.
      w.SetContext(&ctx);
      type->write(*c, w);
      cd.values = std::move(w.Text());
    }
    d.components.push_back(std::move(cd));
  }
  for (const Transform* child : t.Children()) {
    ObjectDescription cd;
    if (!Describe(child->Object(), ctx, cd)) return false;
    d.children.push_back(std::move(cd));
  }
  return true;
}

// The scene a copy joins: its parent's, else the active one.
Scene* SceneForCopy(Host& host, Transform* parent) {
  Scene* scene = parent ? parent->Object().GetScene() : host.Scenes().ActiveScene();
  // A parent that is in no scene, or in an asset scene, sends the copy to the active scene.
  if (!scene || scene->IsAsset()) scene = host.Scenes().ActiveScene();
  return scene;
}

bool DescribeTree(const SceneObject& original, ObjectDescription& d) {
  ReferenceWriteContext ctx;
  AssignIds(original, ctx);
  return Describe(original, ctx, d);
}

SceneObject* BuildCopy(const SceneObject& original, const ObjectDescription& d, Transform* parent) {
  Host& host = original.GetHost();
  Scene* scene = SceneForCopy(host, parent);
  std::vector<SceneObject*> roots;
  std::string error;
  SceneBuilder builder(host, *scene);
  if (!builder.Build({&d, 1}, parent, &error, &roots) || roots.empty()) {
    Log::Error("SCENE: cannot copy: " + error, original.Name());
    return nullptr;
  }
  return roots.front();
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  ObjectDescription d;
  if (!DescribeTree(original, d)) return nullptr;
  return BuildCopy(original, d, parent);
}

std::vector<SceneObject*> InstantiateCopies(const SceneObject& original, int count, Transform* parent) {
  std::vector<SceneObject*> copies;
  ObjectDescription d;
  if (count <= 0 || !DescribeTree(original, d)) return copies;
  copies.reserve(static_cast<size_t>(count));
  Host& host = original.GetHost();
  // Opened before the first copy is built, so that no hooks run until this batch closes on return.
  Host::LifecycleBatch batch(host);
  // The first copy is built from the description; while it has had no hooks
  // its values are just what the description holds, so the others are
  // cloned from it.
  SceneObject* first = BuildCopy(original, d, parent);
  if (!first) return copies;
  copies.push_back(first);
  FreshTreeCloner cloner(*first);
  Scene& scene = *SceneForCopy(host, parent);
  for (int i = 1; i < count; ++i) {
    SceneObject* copy = cloner.Usable() ? cloner.Clone(parent, scene, batch) : BuildCopy(original, d, parent);
    // The copies already made are kept and returned, so the result can be shorter than `count`.
    if (!copy) break;
    copies.push_back(copy);
  }
  return copies;
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
  SceneObject* copy = Instantiate(original, parent);
  // The copy is built with the original's local placement first; position and rotation are then
  // replaced, and the local scale stays as copied.
  if (copy) copy->GetTransform().SetPositionAndRotation(position, rotation);
  return copy;
}

}  // namespace engine
