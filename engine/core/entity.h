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
  static EntityId Add(Entity* entity);
  static void Remove(EntityId id);
  // The same entity under a new generation of its slot; the old id goes stale.
  static EntityId Reissue(EntityId id);
  static Entity* Resolve(EntityId id);
  static size_t LiveCount();
};

}  // namespace engine
