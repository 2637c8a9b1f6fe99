/*
 * Gives a tree new ids in two passes over one collected list. The first reissues each object and
 * component and records old and new id; the second rewrites the handles.
 */
#include "engine/scene/reissue.h"

#include <vector>

#include "engine/scene/component_types.h"

namespace engine {
namespace {

void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->Object(), out);
}

}  // namespace

void ReissueIds(SceneObject& root) {
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  IdRemap remap;
  for (SceneObject* o : tree) {
    const EntityId old = o->Id();
    o->ReissueId();
    remap.Add(old, o->Id());
    for (const auto& c : o->Components()) {
      const EntityId oldPart = c->Id();
      c->ReissueId();
      remap.Add(oldPart, c->Id());
    }
  }
  // Starts only when the remap is complete, since a handle may point at an object reissued later
  // in the list.
  HandleRemapVisitor visitor(remap);
  for (SceneObject* o : tree) {
    for (const auto& c : o->Components()) {
      if (const ComponentType* type = ComponentTypes::Of(*c); type && type->remap) type->remap(*c, visitor);
    }
  }
}

}  // namespace engine
