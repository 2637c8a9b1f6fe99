#include "engine/core/entity.h"

namespace engine {
namespace {
struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
};
Table& TheTable() {
  static Table table;
  return table;
}
int nextInstanceId = 1;
}  // namespace

Entity::Entity() : id_(EntityRegistry::Add(this)), instanceId_(nextInstanceId++) {}
Entity::~Entity() { EntityRegistry::Remove(id_); }

void Entity::ReissueId() { id_ = EntityRegistry::Reissue(id_); }

EntityId EntityRegistry::Add(Entity* entity) {
  Table& t = TheTable();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].entity = entity;
  ++t.live;
  return {index, t.slots[index].generation};
}

void EntityRegistry::Remove(EntityId id) {
  Table& t = TheTable();
  if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return;
  Slot& s = t.slots[id.index];
  s.entity = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(id.index);
  --t.live;
}

EntityId EntityRegistry::Reissue(EntityId id) {
  Table& t = TheTable();
  if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return id;
  Slot& s = t.slots[id.index];
  if (++s.generation == 0) s.generation = 1;
  return {id.index, s.generation};
}

Entity* EntityRegistry::Resolve(EntityId id) {
  const Table& t = TheTable();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.entity : nullptr;
}

size_t EntityRegistry::LiveCount() { return TheTable().live; }

}  // namespace engine
