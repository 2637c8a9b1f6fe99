#pragma once
#include <vector>

#include "engine/core/host.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
struct ComponentType;

// Copies of a tree that was just built and has not had its hooks yet, so that
// its components hold designer values only: the same objects (names, tags,
// layers, active flags, local placement, children in order), the same
// components, enabled or not, with the same values, and the references the
// tree keeps to itself pointed into each copy. The copy is what building it
// again from its description would make, without reading the values from
// text again: a pool of a thousand dishes is one built copy and its clones.
class FreshTreeCloner {
 public:
  explicit FreshTreeCloner(const SceneObject& source);
  // False when some component's values cannot be copied field by field (a
  // kind of field the copy does not know): such a tree is built from its
  // description each time.
  bool Usable() const { return usable_; }
  // One more copy under `parent`, in `scene`. Its objects join `batch`, in
  // building order, and have their hooks when it closes.
  SceneObject* Clone(Transform* parent, Scene& scene, Host::LifecycleBatch& batch);

 private:
  struct Part {
    const Component* source;
    const ComponentType* type;
  };
  struct Node {
    const SceneObject* source;
    int parent;  // index in nodes_; -1 for the root
    size_t firstPart, endPart;
  };
  void Gather(const SceneObject& o, int parent);

  std::vector<Node> nodes_;  // depth first, parents before children
  std::vector<Part> parts_;
  bool usable_ = true;
};

}  // namespace engine
