#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine::physics_internal {

// The components of `object` implementing I, gathered before any is called:
// a call may add or destroy components.
template <class I>
void AppendImplementers(const SceneObject& object, std::vector<Handle<Component>>& out) {
  for (const auto& c : object.Components())
    if (dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
}

// Calls each still alive, enabled and on an active object; returns how many ran.
template <class I, class Call>
int CallEach(const std::vector<Handle<Component>>& targets, Call&& call) {
  int count = 0;
  for (const Handle<Component>& h : targets) {
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (I* target = dynamic_cast<I*>(c)) {
      call(*target);
      ++count;
    }
  }
  return count;
}

}  // namespace engine::physics_internal
