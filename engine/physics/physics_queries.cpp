/*
 * Answers ray, sphere-cast and overlap queries against the Bullet world. A cast is first checked
 * and cut into a start, an end and a length; the simulation is then flushed, and a collector picks
 * up what Bullet reports. Hits come back as fractions of the cast, so the same cut length must
 * turn them into distances. Unusable input gives an empty answer rather than an error.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/ray.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/query_callbacks.h"
#include "engine/platform/log.h"

namespace engine {

using physics_internal::QueryFilter;
using physics_internal::QueryHit;
using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

// Casts are cut to this length: "infinitely far" is still a number for Bullet.
constexpr float kLongestCast = 1e5f;
// Surfaces this close to the probe count as touching it.
constexpr float kTouchSlop = 1e-4f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// `length` is the distance after cutting, which is what a hit's fraction must be multiplied by.
struct Cast {
  btVector3 from, to;
  float length;
};

// The direction need not be of unit length: (0, 0, 2) with a distance of 10 has size 2 and ends 10
// units along z, not 20. An infinite distance is accepted, but a NaN one is refused.
std::optional<Cast> ValidCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              const char* what) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning(std::string("PHYSICS: ") + what + " was given a value that is not a number; nothing hit");
    return std::nullopt;
  }
  const float size = glm::length(direction);
  // Guards the division by `size` below, for tiny directions as well as zero ones.
  if (!(size > 1e-12f)) {
    Log::Warning(std::string("PHYSICS: ") + what + " needs a direction; it was zero, nothing hit");
    return std::nullopt;
  }
  if (!(maxDistance > 0)) return std::nullopt;  // nothing lies within no distance
  // Infinity becomes 1e5 here, so the end point stays finite.
  const float length = std::min(maxDistance, kLongestCast);
  return Cast{ToBt(origin), ToBt(origin + direction / size * length), length};
}

bool ValidRadius(float radius, const char* what) {
  if (std::isfinite(radius) && radius > 0) return true;
  Log::Warning(std::string("PHYSICS: ") + what + " needs a radius above zero; nothing hit");
  return false;
}

// Needs a hit with a collider, which the collectors guarantee by storing matched ones only. A
// fraction of 0.25 on a cast of length 20 gives a distance of 5.
RaycastHit ToHit(const QueryHit& h, float length) {
  RaycastHit out;
  out.collider = &h.collider->Owner();
  out.point = ToGlm(h.point);
  const glm::vec3 normal = ToGlm(h.normal);
  // A zero normal is passed on as it is, because normalizing it would divide by zero.
  out.normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : normal;
  out.distance = h.fraction * length;
  return out;
}

std::vector<RaycastHit> ToHits(const std::vector<QueryHit>& hits, float length) {
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const QueryHit& h : hits) out.push_back(ToHit(h, length));
  return out;
}

}  // namespace

// Null both when nothing was hit and when the collider hit has no body.
Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit, QueryTriggers triggers) {
  const std::optional<Cast> cast = ValidCast(origin, direction, maxDistance, "Raycast");
  if (!cast) return false;
  // Lets the query see colliders added this frame, so it has to come before the ray test.
  state_->simulation.Flush();
  // In nearest-only mode the collector holds one hit at most, so front() is the answer without
  // sorting.
  physics_internal::RayCollector collector(QueryFilter(layerMask, triggers), cast->from, cast->to, true);
  state_->space.World().rayTest(cast->from, cast->to, collector);
  if (collector.hits.empty()) return false;
  // On a miss `*hit` keeps its old contents, so callers must go by the return value.
  if (hit) *hit = ToHit(collector.hits.front(), cast->length);
  return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit, QueryTriggers triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  const std::optional<Cast> cast = ValidCast(origin, direction, maxDistance, "RaycastAll");
  if (!cast) return {};
  state_->simulation.Flush();
  physics_internal::RayCollector collector(QueryFilter(layerMask, triggers), cast->from, cast->to, false);
  state_->space.World().rayTest(cast->from, cast->to, collector);
  // Bullet reports hits in no useful order, so the nearest-first promise rests on this call.
  collector.Sort();
  return ToHits(collector.hits, cast->length);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance, int layerMask, QueryTriggers triggers) {
  const std::optional<Cast> cast = ValidCast(origin, direction, maxDistance, "SphereCast");
  // The cast is tested first, so a refused cast does not also warn about the radius.
  if (!cast || !ValidRadius(radius, "SphereCast")) return {};
  state_->simulation.Flush();
  physics_internal::SweepCollector collector(QueryFilter(layerMask, triggers), false);
  const btSphereShape sphere(radius);
  // The same rotation at both ends makes the sweep a pure slide.
  const btQuaternion none = btQuaternion::getIdentity();
  // Fractions measure the travel of the sphere's centre, not the way to the surface point: a
  // sphere of radius 1 sent at a wall 10 units away reports a distance of about 9.
  state_->space.World().convexSweepTest(&sphere, btTransform(none, cast->from), btTransform(none, cast->to), collector);
  collector.Sort();
  return ToHits(collector.hits, cast->length);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              int layerMask, RaycastHit* hit, QueryTriggers triggers) {
  const std::optional<Cast> cast = ValidCast(origin, direction, maxDistance, "SphereCast");
  if (!cast || !ValidRadius(radius, "SphereCast")) return false;
  state_->simulation.Flush();
  physics_internal::SweepCollector collector(QueryFilter(layerMask, triggers), true);
  const btSphereShape sphere(radius);
  const btQuaternion none = btQuaternion::getIdentity();
  state_->space.World().convexSweepTest(&sphere, btTransform(none, cast->from), btTransform(none, cast->to), collector);
  // Nearest-only again: the single hit kept needs no sorting.
  if (collector.hits.empty()) return false;
  if (hit) *hit = ToHit(collector.hits.front(), cast->length);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  if (!Finite(center)) {
    Log::Warning("PHYSICS: OverlapSphere was given a centre that is not a number; nothing found");
    return {};
  }
  if (!ValidRadius(radius, "OverlapSphere")) return {};
  state_->simulation.Flush();
  // The probe keeps a pointer to this shape, so the shape is declared first and outlives it.
  btSphereShape sphere(radius);
  // A temporary object that is not added to the world; contactTest needs only its shape and
  // transform.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const QueryFilter filter(layerMask, triggers);
  // The collector holds references to the probe and the filter, so both must live until the test
  // is done. A gap of 0.00005 still counts as touching; one of 0.0001 or more does not.
  physics_internal::TouchCollector collector(probe, kTouchSlop, &filter);
  state_->space.World().contactTest(&probe, collector);
  std::vector<Collider*> out;
  out.reserve(collector.touched.size());
  // The order is the one Bullet found them in, not sorted by distance.
  for (const physics_internal::ColliderCore* c : collector.touched) out.push_back(&c->Owner());
  return out;
}

}  // namespace engine
