/*
 * Gives each entity a slot in one process-wide table and an id of slot index and generation.
 * Removing or reissuing raises the generation, so older ids stop matching.
 */
#include "engine/core/entity.h"

namespace engine {
namespace {
using Slot = EntityRegistry::Slot;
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
    // push_back may have moved the slots, and Resolve reads through this copied pointer.
    slots_ = t.slots.data();
    slotCount_ = t.slots.size();
  }
  t.slots[index].entity = entity;
  ++t.live;
  return {index, t.slots[index].generation};
}

void EntityRegistry::Remove(EntityId id) {
  Table& t = TheTable();
  // A stale id changes nothing, so a slot cannot enter the free list twice.
  if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return;
  Slot& s = t.slots[id.index];
  s.entity = nullptr;
  // Generation 0 marks a null id, so 4294967295 wraps on to 1.
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(id.index);
  --t.live;
}

EntityId EntityRegistry::Reissue(EntityId id) {
  Table& t = TheTable();
  if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return id;
  Slot& s = t.slots[id.index];
  // The slot keeps its entity: id {5, 3} stops resolving and {5, 4} takes over.
  if (++s.generation == 0) s.generation = 1;
  return {id.index, s.generation};
}

size_t EntityRegistry::LiveCount() { return TheTable().live; }

}  // namespace engine
