#pragma once
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/handle.h"

namespace engine {

// Old id → new id of the entities of a tree that started a new life, keyed by
// slot (a reissue keeps the slot and changes the generation).
class IdRemap {
 public:
  void Add(EntityId from, EntityId to) { byIndex_[from.index] = {from, to}; }
  // The new id when `id` names an entity of the tree in its old life, else `id`.
  EntityId Map(EntityId id) const {
    auto it = byIndex_.find(id.index);
    return it != byIndex_.end() && it->second.from == id ? it->second.to : id;
  }

 private:
  struct Pair {
    EntityId from, to;
  };
  std::unordered_map<uint32_t, Pair> byIndex_;
};

// Walks a Reflect list and points every handle into the remapped tree at the
// entity's new id: the references a tree keeps to itself survive its reissue.
class HandleRemapVisitor {
 public:
  explicit HandleRemapVisitor(const IdRemap& remap) : remap_(remap) {}

  template <class F>
  void operator()(const char*, F& field) {
    Visit(field);
  }

 private:
  template <class T>
  void Visit(Handle<T>& handle) {
    const EntityId mapped = remap_.Map(handle.Id());
    if (!(mapped == handle.Id())) handle = Handle<T>::FromId(mapped);
  }
  template <class T>
  void Visit(std::vector<T>& items) {
    for (T& item : items) Visit(item);
  }
  template <class T>
  void Visit(T& value) {
    if constexpr (requires(T & t, HandleRemapVisitor & v) { t.Reflect(v); }) value.Reflect(*this);
  }

  const IdRemap& remap_;
};

}  // namespace engine
