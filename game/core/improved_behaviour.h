#pragma once
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"

namespace game {

// Base of most game components: remembers the components it has found on its
// own object, so a repeated lookup costs one map probe. Misses are not kept, so
// a component added later is still found.
class ImprovedBehaviour : public engine::Component {
 public:
  template <class T>
  T* GetComponent() {
    const std::type_index key(typeid(T));
    if (auto it = cachedComponents.find(key); it != cachedComponents.end()) {
      return dynamic_cast<T*>(it->second.Get());
    }
    T* found = Object().GetComponent<T>();
    if (found)
      cachedComponents.emplace(key, engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(found)));
    return found;
  }

 private:
  std::unordered_map<std::type_index, engine::Handle<engine::Component>> cachedComponents;
};

}  // namespace game
