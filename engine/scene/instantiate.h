#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

// Copies an object tree: names, tags, layers, active flags, local placement and
// the designer values of every registered component. References that point
// inside the original tree point to the matching object of the copy; others
// keep their target. The copy's hooks run before this returns. Null (and a log
// line) when the tree holds a component type that is not registered.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);

// `count` copies of one original, the same as that many Instantiate calls in a
// row, except that the copies' hooks run once all of them are built, copy by
// copy in order. The original is described once and its values read once:
// the other copies are cloned from the first before it has its hooks.
// Stops early (with the log line) when a copy cannot be built.
std::vector<SceneObject*> InstantiateCopies(const SceneObject& original, int count, Transform* parent = nullptr);

// The component of the copy that matches `original` (same object path, same slot).
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  const Component& c = original;
  const SceneObject& o = c.Object();
  size_t slot = 0;
  while (slot < o.Components().size() && o.Components()[slot].get() != &c) ++slot;
  SceneObject* copy = Instantiate(o, parent);
  if (!copy || slot >= copy->Components().size()) return nullptr;
  return dynamic_cast<T*>(copy->Components()[slot].get());
}

}  // namespace engine
