#pragma once
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <vector>

namespace engine::physics_internal {

class ColliderCore;
class RigidbodyCore;

// Bits kept in each Bullet object's second user index, read by the pair filter.
enum BodyFlag : int {
  kDynamicBody = 1,  // moved by the solver
  kOnRigidbody = 2,  // a body, or a trigger that moves with one
  kTriggerBody = 4,  // reports overlaps, never pushes
};

// What a Bullet object's user pointer names: a collider on its own (static or
// trigger) or a body made of its colliders. The first user index is the
// object's layer, the third the layer bits of the colliders it holds.
class BodyOwner {
 public:
  virtual ~BodyOwner() = default;
  // The collider behind a hit; `childIndex` is Bullet's part index (−1 if none).
  virtual ColliderCore* PartAt(int childIndex) const = 0;
  // The body this belongs to or follows; null for static colliders.
  virtual RigidbodyCore* AttachedBody() const = 0;

  uint32_t serial = 0;  // unique per world, in creation order: pair keys and tie-breaks
  // The last step in which the world walked this body, and in which the solver had it.
  uint32_t listedStep = 0, solvedStep = 0;
  // The last step whose islands took this object in (see AwakeIslands).
  uint32_t islandStep = 0;
  // The other sides of this object's broadphase pairs, as Bullet adds and removes them.
  std::vector<btBroadphaseProxy*> partners;
};

inline BodyOwner* OwnerOf(const btCollisionObject* object) {
  return object ? static_cast<BodyOwner*>(object->getUserPointer()) : nullptr;
}

// The object a broadphase proxy stands for.
inline btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
  return static_cast<btCollisionObject*>(proxy->m_clientObject);
}

inline uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a; }

}  // namespace engine::physics_internal
