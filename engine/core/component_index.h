#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component_cast.h"

namespace engine {

class Component;

// The host's components filed by their own type, in creation order, so a
// search for one type reads the components of that type (and of types
// derived from it) instead of every object of the world with its parents.
class ComponentIndex {
 public:
  struct Entry {
    uint64_t serial;
    Component* component;  // null once removed, until the list is compacted
  };

  // `serial` is the component's creation order; filing it twice is harmless.
  void Add(Component* component, uint32_t type, uint64_t serial);
  void Remove(uint32_t type, uint64_t serial);

  // Calls visit(component, asT) for every component that is a T, type by
  // type (creation order within each type).
  template <class T, class Visit>
  void ForEach(Visit&& visit) const {
    for (uint32_t type = 0; type < lists_.size(); ++type) {
      const List& list = lists_[type];
      if (list.entries.size() == list.holes) continue;
      if (!IsT<T>(list, type)) continue;
      for (const Entry& e : list.entries)
        if (e.component) visit(e.component, component_cast::As<T>(e.component, type));
    }
  }

 private:
  struct List {
    std::vector<Entry> entries;
    size_t holes = 0;
  };
  // Every component of a list has the same type: one of them answers for all.
  template <class T>
  static bool IsT(const List& list, uint32_t type) {
    for (const Entry& e : list.entries)
      if (e.component) return component_cast::As<T>(e.component, type) != nullptr;
    return false;
  }

  std::vector<List> lists_;  // by type number
};

}  // namespace engine
