/*
 * Copies an object tree by flattening it once and replaying the lists for each copy. The
 * constructor gathers nodes and components depth first; Clone makes all objects, then fills in
 * values, then switches off inactive ones and hands everything to the batch. Only pointers to the
 * source are kept, so it must outlive the cloner and keep its shape.
 */
#include "engine/scene/tree_clone.h"

#include "engine/core/scene_object.h"
#include "engine/scene/component_types.h"
#include "engine/scene/handle_remap.h"

namespace engine {

FreshTreeCloner::FreshTreeCloner(const SceneObject& source) { Gather(source, -1); }

void FreshTreeCloner::Gather(const SceneObject& o, int parent) {
  const int index = static_cast<int>(nodes_.size());
  const size_t firstPart = parts_.size();
  for (const auto& c : o.Components()) {
    const ComponentType* type = ComponentTypes::Of(*c);
    // A type without designer values has nothing to copy, as it has nothing to read.
    if (!type || (type->read && (!type->copy || !type->canCopy(*c)))) usable_ = false;
    parts_.push_back({c.get(), type});
  }
  // Pushed before the children, so `index` is this node's place, and its components are one
  // unbroken range in parts_.
  nodes_.push_back({&o, parent, firstPart, parts_.size()});
  for (const Transform* child : o.GetTransform().Children()) Gather(child->Object(), index);
}

// Returns null, with nothing made, when the tree is not usable.
SceneObject* FreshTreeCloner::Clone(Transform* parent, Scene& scene, Host::LifecycleBatch& batch) {
  if (!usable_ || nodes_.empty()) return nullptr;
  Host& host = nodes_.front().source->GetHost();
  std::vector<SceneObject*> made;
  std::vector<Component*> madeParts;
  made.reserve(nodes_.size());
  madeParts.reserve(parts_.size());
  IdRemap remap;
  // Objects and components first, as a build does, so that values may refer
  // to any of them.
  for (const Node& node : nodes_) {
    const SceneObject& from = *node.source;
    SceneObject* o = host.CreateObject(from.Name(), &scene);
    // Parents come before children in nodes_, so made[node.parent] already exists.
    Transform* under = node.parent < 0 ? parent : &made[static_cast<size_t>(node.parent)]->GetTransform();
    if (under) o->GetTransform().SetParent(under, false);
    o->SetTag(from.Tag());
    o->SetLayer(from.Layer());
    const Transform& t = from.GetTransform();
    o->GetTransform().SetLocalPosition(t.LocalPosition());
    o->GetTransform().SetLocalRotation(t.LocalRotation());
    o->GetTransform().SetLocalScale(t.LocalScale());
    remap.Add(from.Id(), o->Id());
    for (size_t i = node.firstPart; i < node.endPart; ++i) {
      Component* c = o->AddComponent(parts_[i].type->create());
      c->SetEnabled(parts_[i].source->Enabled());
      remap.Add(parts_[i].source->Id(), c->Id());
      madeParts.push_back(c);
    }
    made.push_back(o);
  }
  // Needs the complete map: a component may refer to an object made after it. madeParts runs
  // parallel to parts_, so one index serves both.
  HandleRemapVisitor toCopy(remap);
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].type->copy) parts_[i].type->copy(*parts_[i].source, *madeParts[i]);
    if (parts_[i].type->remap) parts_[i].type->remap(*madeParts[i], toCopy);
  }
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (!nodes_[i].source->ActiveSelf()) made[i]->SetActive(false);
  for (SceneObject* o : made) batch.Add(o);
  return made.front();
}

}  // namespace engine
