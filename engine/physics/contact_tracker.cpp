#include "engine/physics/contact_tracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <iterator>

#include "engine/core/prefetch.h"
#include "engine/physics/body_owner.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_core.h"
#include "engine/physics/rigidbody_core.h"

namespace engine::physics_internal {
namespace {

using Touch = ManifoldTouch;

// Closer than this counts as touching; Bullet keeps points a little apart too.
constexpr float kTouchDistance = 0.005f;

int DeepestPoint(const btPersistentManifold& m) {
  int deepest = -1;
  float depth = kTouchDistance;
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const float d = m.getContactPoint(i).getDistance();
    if (d <= depth) {
      depth = d;
      deepest = i;
    }
  }
  return deepest;
}

glm::vec3 VelocityOf(const ColliderCore& c) {
  const RigidbodyCore* body = c.AttachedBody();
  return body ? body->VelocityBeforeStep() : glm::vec3(0);
}

bool Describe(const Touch& t, ContactStart& out) {
  const btManifoldPoint& p = t.manifold->getContactPoint(t.point);
  ColliderCore* a = OwnerOf(t.manifold->getBody0())->PartAt(p.m_index0);
  ColliderCore* b = OwnerOf(t.manifold->getBody1())->PartAt(p.m_index1);
  if (!a || !b) return false;
  out.a = &a->Owner();
  out.b = &b->Owner();
  out.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
  out.normalTowardsA = ToGlm(p.m_normalWorldOnB);
  out.velocityOfBRelativeToA = VelocityOf(*b) - VelocityOf(*a);
  return true;
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<ContactStart>& started) {
  // Kept between steps: a resting world has thousands of manifolds every step.
  std::vector<ManifoldTouch>& now = scratch_;
  now.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    // Manifolds and their objects lie all over the heap: asked for ahead.
    if (i + 8 < count) Prefetch(dispatcher.getManifoldByIndexInternal(i + 8));
    if (i + 4 < count) {
      const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 4);
      Prefetch(ahead->getBody0());
      Prefetch(ahead->getBody1());
    }
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const BodyOwner* a = OwnerOf(m->getBody0());
    const BodyOwner* b = OwnerOf(m->getBody1());
    if (!a || !b) continue;
    const int point = DeepestPoint(*m);
    if (point >= 0) now.push_back({PairKey(a->serial, b->serial), i, m, point});
  }
  // A resting world touches the same pairs in the same manifold order step
  // after step; then nothing began and the sorted set stays as it is.
  order_.clear();
  for (const Touch& t : now) order_.push_back(t.key);
  if (lastOrderHeld_ && order_ == lastOrder_) return;
  lastOrder_.swap(order_);
  lastOrderHeld_ = true;
  // Compound bodies have a manifold per pair of parts: one report per pair of objects.
  std::sort(now.begin(), now.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key || (x.key == y.key && x.order < y.order); });
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            now.end());
  keys_.clear();
  for (const Touch& t : now) {
    keys_.push_back(t.key);
    if (std::binary_search(touching_.begin(), touching_.end(), t.key)) continue;
    ContactStart start;
    if (Describe(t, start)) started.push_back(start);
  }
  touching_.swap(keys_);
}

void ContactTracker::UpdateAmong(const std::vector<const btPersistentManifold*>& manifolds,
                                 std::vector<ContactStart>& started) {
  std::vector<ManifoldTouch>& seen = scratch_;
  seen.clear();
  for (const btPersistentManifold* m : manifolds) {
    const BodyOwner* a = OwnerOf(m->getBody0());
    const BodyOwner* b = OwnerOf(m->getBody1());
    if (!a || !b) continue;
    seen.push_back({PairKey(a->serial, b->serial), m->m_index1a, m, DeepestPoint(*m)});
  }
  if (seen.empty()) return;
  // Per pair, the manifold that counts as in Update: the first touching one.
  std::sort(seen.begin(), seen.end(), [](const Touch& x, const Touch& y) {
    if (x.key != y.key) return x.key < y.key;
    if ((x.point < 0) != (y.point < 0)) return y.point < 0;
    return x.order < y.order;
  });
  seen.erase(std::unique(seen.begin(), seen.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
             seen.end());
  keys_.clear();
  gone_.clear();
  for (const Touch& t : seen) {
    const bool was = std::binary_search(touching_.begin(), touching_.end(), t.key);
    if (t.point < 0) {
      if (was) gone_.push_back(t.key);
      continue;
    }
    if (was) continue;
    keys_.push_back(t.key);
    ContactStart start;
    if (Describe(t, start)) started.push_back(start);
  }
  if (keys_.empty() && gone_.empty()) return;
  // The full look compares whole orders; this one changed the set without one.
  lastOrderHeld_ = false;
  order_.clear();
  std::set_difference(touching_.begin(), touching_.end(), gone_.begin(), gone_.end(), std::back_inserter(order_));
  touching_.clear();
  std::merge(order_.begin(), order_.end(), keys_.begin(), keys_.end(), std::back_inserter(touching_));
}

}  // namespace engine::physics_internal
