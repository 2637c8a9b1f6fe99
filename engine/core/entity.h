#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Generational id of an object or component. A stale id (its slot reused or
// freed) resolves to nothing, which is how handles read empty after destruction.
struct EntityId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live entity
  bool IsNull() const { return generation == 0; }
  friend bool operator==(EntityId a, EntityId b) { return a.index == b.index && a.generation == b.generation; }
};

class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityId Id() const { return id_; }
  // Ends the current id's life without destroying the entity: it keeps its
  // slot under a new generation, so every handle taken so far, and every
  // subscription bound to it as owner, reads as gone (a pooled object's next
  // life starts clean). The instance id stays.
  void ReissueId();
  // A small integer unique for the life of the process, like an engine instance id.
  int InstanceId() const { return instanceId_; }

 private:
  EntityId id_;
  int instanceId_;
};

// Process-wide slot table behind every handle.
class EntityRegistry {
 public:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };

  static EntityId Add(Entity* entity);
  static void Remove(EntityId id);
  // The same entity under a new generation of its slot; the old id goes stale.
  static EntityId Reissue(EntityId id);
  // Inline: every handle read comes here, many times a frame.
  static Entity* Resolve(EntityId id) {
    if (id.index >= slotCount_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
  }
  static size_t LiveCount();

 private:
  // Where the table's slots lie, kept up to date by Add, the one place they move.
  static inline const Slot* slots_ = nullptr;
  static inline size_t slotCount_ = 0;
};

}  // namespace engine
