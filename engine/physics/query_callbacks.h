#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics_internal {

class ColliderCore;

// Which colliders a query may report: by layer mask, and triggers or not.
class QueryFilter {
 public:
  QueryFilter(int layerMask, QueryTriggers triggers)
      : mask_(layerMask), ignoreTriggers_(triggers == QueryTriggers::Ignore) {}
  // Cheap test on a whole Bullet object (any of its colliders may match).
  bool MayMatch(const btCollisionObject* object) const;
  // The collider behind a hit on `object` (part `childIndex`), when it matches.
  ColliderCore* Match(const btCollisionObject* object, int childIndex) const;

 private:
  int mask_;
  bool ignoreTriggers_;
};

struct QueryHit {
  ColliderCore* collider = nullptr;
  float fraction = 0;  // of the cast's length
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

// Nearest hit, or every hit (one per collider, the nearest), of a ray.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to, bool nearestOnly);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
  std::vector<QueryHit> hits;  // nearest first after Sorted()
  void Sort();

 private:
  QueryFilter filter_;
  btVector3 from_, to_;
  bool nearestOnly_;
};

// The same for a swept shape.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const QueryFilter& filter, bool nearestOnly);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;
  std::vector<QueryHit> hits;
  void Sort();

 private:
  QueryFilter filter_;
  bool nearestOnly_;
};

// Colliders whose shapes overlap a probe object (distance below `slop`).
class TouchCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  TouchCollector(const btCollisionObject& probe, float slop, const QueryFilter* filter = nullptr);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                           const btCollisionObjectWrapper* wrap1, int part1, int index1) override;
  std::vector<ColliderCore*> touched;  // each once, in the order found

 private:
  const btCollisionObject& probe_;
  float slop_;
  const QueryFilter* filter_;
};

}  // namespace engine::physics_internal
