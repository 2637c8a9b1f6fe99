/*
 * Turns Bullet's query callbacks into lists of colliders. Bullet first asks needsCollision about a
 * whole object, a coarse test, and then reports hits one by one, each traced to the collider that
 * owns the part hit. Both steps are needed because one object can hold several colliders with
 * different layers. For rays and sweeps, the fraction returned tells Bullet how far it still has
 * to look.
 */
#include "engine/physics/query_callbacks.h"

#include <algorithm>

#include "engine/physics/body_owner.h"
#include "engine/physics/collider_core.h"

namespace engine::physics_internal {
namespace {

// Bullet puts the child's index of a compound shape in m_triangleIndex. Without shape info the
// index is -1, which PartAt must then resolve.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Keeps one hit per collider, the nearest.
void AddHit(std::vector<QueryHit>& hits, const QueryHit& hit) {
  for (QueryHit& h : hits) {
    if (h.collider != hit.collider) continue;
    // Fractions 0.6 and then 0.4 on one collider leave a single hit at 0.4; an equal fraction
    // keeps the first.
    if (hit.fraction < h.fraction) h = hit;
    return;
  }
  hits.push_back(hit);
}

// Nearest first; ties in the order the colliders were made, so results repeat.
void SortHits(std::vector<QueryHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
    // Two colliders both at 0.5 come out with the lower serial first.
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial < b.collider->serial;
  });
}

}  // namespace

// A yes here is only a maybe, since the mask bits in user index 3 speak for the whole object;
// Match decides for the single collider.
bool QueryFilter::MayMatch(const btCollisionObject* object) const {
  if (!object || (object->getUserIndex3() & mask_) == 0) return false;
  return !(ignoreTriggers_ && (object->getUserIndex2() & kTriggerBody));
}

// Null means the hit is to be ignored: no owner, no such part, a layer outside the mask or an
// unwanted trigger. A collider on layer 3 has bit 8, so a mask of 12 lets it in and a mask of 4
// does not.
ColliderCore* QueryFilter::Match(const btCollisionObject* object, int childIndex) const {
  const BodyOwner* owner = OwnerOf(object);
  ColliderCore* collider = owner ? owner->PartAt(childIndex) : nullptr;
  if (!collider || (LayerBit(collider->Layer()) & mask_) == 0) return nullptr;
  if (ignoreTriggers_ && collider->IsTrigger()) return nullptr;
  return collider;
}

RayCollector::RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to, bool nearestOnly)
    : filter_(filter), from_(from), to_(to), nearestOnly_(nearestOnly) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const { return filter_.MayMatch(ObjectOf(proxy)); }

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  ColliderCore* collider = filter_.Match(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
  // Returning the fraction unchanged keeps an ignored collider from shortening the ray and hiding
  // what lies behind it.
  if (!collider) return m_closestHitFraction;
  QueryHit hit;
  hit.collider = collider;
  hit.fraction = r.m_hitFraction;
  // Bullet gives a ray hit only as a fraction: 0.25 between x = 0 and x = 20 is x = 5.
  hit.point = from_.lerp(to_, r.m_hitFraction);
  // A local normal is turned by the object's rotation alone; a direction must not be shifted by
  // its position.
  hit.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  if (nearestOnly_) {
    // Replaces without comparing, because Bullet offers only hits no farther than the closest
    // fraction so far.
    hits.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;  // Bullet then skips what lies beyond
  } else {
    // The closest fraction is left alone here, so Bullet goes on to report farther colliders.
    AddHit(hits, hit);
  }
  // The base class's hasHit() goes by this pointer.
  m_collisionObject = r.m_collisionObject;
  return m_closestHitFraction;
}

void RayCollector::Sort() { SortHits(hits); }

SweepCollector::SweepCollector(const QueryFilter& filter, bool nearestOnly)
    : filter_(filter), nearestOnly_(nearestOnly) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const { return filter_.MayMatch(ObjectOf(proxy)); }

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  ColliderCore* collider = filter_.Match(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
  // As with rays, an ignored collider must not cut the sweep short.
  if (!collider) return m_closestHitFraction;
  QueryHit hit;
  hit.collider = collider;
  hit.fraction = r.m_hitFraction;
  hit.point = r.m_hitPointLocal;  // Bullet reports it in world space
  hit.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  if (nearestOnly_) {
    hits.assign(1, hit);
    // Shortens the rest of the sweep, so any later hit is at least as near and may replace this
    // one.
    m_closestHitFraction = r.m_hitFraction;
  } else {
    AddHit(hits, hit);
  }
  return m_closestHitFraction;
}

void SweepCollector::Sort() { SortHits(hits); }

TouchCollector::TouchCollector(const btCollisionObject& probe, float slop, const QueryFilter* filter)
    : probe_(probe), slop_(slop), filter_(filter) {}

bool TouchCollector::needsCollision(btBroadphaseProxy* proxy) const {
  // Without a filter every object is tested, triggers included.
  return !filter_ || filter_->MayMatch(ObjectOf(proxy));
}

btScalar TouchCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                                         const btCollisionObjectWrapper* wrap1, int, int index1) {
  // The distance is negative when the shapes overlap and positive across a gap. With a slop of
  // 0.0001, -0.02 and 0.00005 pass.
  if (point.getDistance() >= slop_) return 0;
  // The probe can be on either side, so the other object and its part index must be taken from the
  // same, opposite side.
  const bool probeFirst = wrap0->getCollisionObject() == &probe_;
  const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
  const int index = probeFirst ? index1 : index0;
  ColliderCore* collider = nullptr;
  if (filter_) {
    collider = filter_->Match(other, index);
  } else if (const BodyOwner* owner = OwnerOf(other)) {
    collider = owner->PartAt(index);
  }
  // One collider can give several contact points, so it is added only if not yet listed.
  if (collider && std::find(touched.begin(), touched.end(), collider) == touched.end()) touched.push_back(collider);
  return 0;
}

}  // namespace engine::physics_internal
