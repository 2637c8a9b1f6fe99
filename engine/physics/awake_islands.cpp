/*
 * Grows simulation islands outward from a list of seed bodies and passes the active ones to the
 * solver. Build comes before Solve in a step: it leaves the islands as index ranges over one
 * shared member array, and Solve reads those ranges, the pair cache and the stamp. An object whose
 * islandStep equals the stamp is already in an island, so no marks need clearing between steps.
 * Sleeping rules run once the islands are grown, and kinematic wake-ups after them, so that a body
 * just put to sleep can be woken by what touches it.
 */
#include "engine/physics/awake_islands.h"

#include <algorithm>

#include "engine/physics/body_owner.h"

namespace engine::physics_internal {
namespace {

bool Sleeping(const btCollisionObject& o) { return o.getActivationState() == ISLAND_SLEEPING; }

}  // namespace

void AwakeIslands::Build(btRigidBody* const* seeds, int count, btOverlappingPairCache& pairs, uint32_t stamp) {
  pairs_ = &pairs;
  stamp_ = stamp;
  members_.clear();
  islands_.clear();
  kinematic_.clear();
  for (int i = 0; i < count; ++i) {
    btRigidBody& seed = *seeds[i];
    if (seed.isStaticObject()) continue;
    // A kinematic body starts no island and links none: two stacks on one moving platform stay two
    // islands.
    if (!seed.isKinematicObject()) {
      Grow(seed);
      continue;
    }
    // What it touches may wake now: their islands are looked at too.
    if (!Sleeping(seed) && seed.hasContactResponse()) kinematic_.push_back(&seed);
    for (btBroadphaseProxy* partner : OwnerOf(&seed)->partners)
      if (!ObjectOf(partner)->isStaticOrKinematicObject()) Grow(*ObjectOf(partner));
  }
  for (const Island& island : islands_) ApplySleepingRules(island);
  // One member woken here is enough for Solve to take its whole island.
  for (btCollisionObject* kinematic : kinematic_) WakeTouchedByKinematic(*kinematic);
}

// Everything joined to `start` through pairs of bodies that merge islands.
void AwakeIslands::Grow(btCollisionObject& start) {
  // Seeds often share an island: with three in one stack, the first grows it and the other two
  // return here.
  if (OwnerOf(&start)->islandStep == stamp_) return;
  const int number = static_cast<int>(islands_.size());
  Island& island = islands_.emplace_back();
  island.firstMember = members_.size();
  auto join = [&](btCollisionObject& o) {
    OwnerOf(&o)->islandStep = stamp_;
    o.setIslandTag(number);
    o.setCompanionId(-1);
    o.setHitFraction(1);
    members_.push_back(&o);
  };
  join(start);
  // The member list is also the work queue: it grows while it is walked, so it is indexed afresh
  // each round. From A with partner B, whose partner is D, it becomes A, B, D and ends when
  // nothing new joins.
  for (size_t i = island.firstMember; i < members_.size(); ++i) {
    btCollisionObject& member = *members_[i];
    // A seed without contact response stays alone in its island, and a static floor never joins
    // the stacks standing on it.
    if (!member.mergesSimulationIslands()) continue;
    for (btBroadphaseProxy* partner : OwnerOf(&member)->partners) {
      btCollisionObject& other = *ObjectOf(partner);
      if (other.mergesSimulationIslands() && OwnerOf(&other)->islandStep != stamp_) join(other);
    }
  }
  islands_[number].endMember = members_.size();
}

void AwakeIslands::ApplySleepingRules(const Island& island) {
  const std::span<btCollisionObject* const> members = Members(island);
  // True also when members merely want to sleep. In a stack of three, one ACTIVE_TAG body keeps
  // the other two up; once it wants to sleep as well, all three go in the same step.
  const bool allSleeping = std::none_of(members.begin(), members.end(), [](const btCollisionObject* o) {
    return o->getActivationState() == ACTIVE_TAG || o->getActivationState() == DISABLE_DEACTIVATION;
  });
  for (btCollisionObject* member : members) {
    btCollisionObject& o = *member;
    if (allSleeping) {
      o.setActivationState(ISLAND_SLEEPING);
    } else if (Sleeping(o)) {
      // In this state the body counts as active for the solver but not for the test above, so it
      // cannot keep its island awake by itself.
      o.setActivationState(WANTS_DEACTIVATION);
      o.setDeactivationTime(0);
    }
  }
}

void AwakeIslands::WakeTouchedByKinematic(btCollisionObject& kinematic) {
  for (btBroadphaseProxy* partner : OwnerOf(&kinematic)->partners) {
    pairManifolds_.resize(0);
    PairManifolds(kinematic, *partner);
    // A manifold is required, so overlapping bounds alone wake nothing.
    if (pairManifolds_.size() > 0) ObjectOf(partner)->activate();
  }
}

// Appends to pairManifolds_, so callers empty it first; a pair without an algorithm adds nothing.
void AwakeIslands::PairManifolds(btCollisionObject& a, btBroadphaseProxy& partner) {
  btBroadphasePair* pair = pairs_->findPair(a.getBroadphaseHandle(), &partner);
  if (pair && pair->m_algorithm) pair->m_algorithm->getAllContactManifolds(pairManifolds_);
}

// The manifolds of the island's pairs, each pair looked at once, in the
// dispatcher's order.
void AwakeIslands::GatherManifolds(const Island& island, btDispatcher& dispatcher) {
  islandManifolds_.resize(0);
  for (btCollisionObject* member : Members(island)) {
    const BodyOwner& owner = *OwnerOf(member);
    for (btBroadphaseProxy* partner : owner.partners) {
      const BodyOwner& other = *OwnerOf(ObjectOf(partner));
      // With serials 4 and 9 in islands, the pair is taken from 4's side and skipped from 9's.
      // Static and kinematic partners never carry the stamp, so their pairs are always taken here.
      if (other.islandStep == stamp_ && other.serial < owner.serial) continue;  // its side takes the pair
      pairManifolds_.resize(0);
      PairManifolds(*member, *partner);
      for (int m = 0; m < pairManifolds_.size(); ++m) {
        btPersistentManifold* manifold = pairManifolds_[m];
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if ((Sleeping(*body0) && Sleeping(*body1)) || !dispatcher.needsResponse(body0, body1)) continue;
        islandManifolds_.push_back(manifold);
      }
    }
  }
  if (islandManifolds_.size() == 0) return;
  btPersistentManifold** first = &islandManifolds_[0];
  // m_index1a is the manifold's place in the dispatcher's array; partner lists change order as
  // pairs go, so they cannot give a stable one.
  std::sort(first, first + islandManifolds_.size(),
            [](const btPersistentManifold* a, const btPersistentManifold* b) { return a->m_index1a < b->m_index1a; });
  // Then as Bullet's sort by island leaves one island's run: its solver
  // meets the contacts of a lone island in just this order.
  islandManifolds_.quickSort([](const btPersistentManifold*, const btPersistentManifold*) { return false; });
}

void AwakeIslands::Solve(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
                         btIDebugDraw* debugDrawer) {
  batchBodies_.clear();
  batchManifolds_.clear();
  for (const Island& island : islands_) {
    const std::span<btCollisionObject* const> members = Members(island);
    if (std::none_of(members.begin(), members.end(), [](const btCollisionObject* o) { return o->isActive(); }))
      continue;
    GatherManifolds(island, dispatcher);
    batchBodies_.insert(batchBodies_.end(), members.begin(), members.end());
    for (int m = 0; m < islandManifolds_.size(); ++m) batchManifolds_.push_back(islandManifolds_[m]);
    // Islands are batched whole. With a minimum of 128, islands of 50, 60 and 30 manifolds go
    // together once the sum reaches 140; a minimum of 1 or less solves each by itself.
    if (info.m_minimumSolverBatchSize <= 1 || static_cast<int>(batchManifolds_.size()) > info.m_minimumSolverBatchSize)
      SolveBatch(solver, info, dispatcher, debugDrawer);
  }
  SolveBatch(solver, info, dispatcher, debugDrawer);  // what is left, as Bullet does even when nothing is
}

void AwakeIslands::SolveBatch(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
                              btIDebugDraw* debugDrawer) {
  solver.solveGroup(batchBodies_.empty() ? nullptr : batchBodies_.data(), static_cast<int>(batchBodies_.size()),
                    batchManifolds_.empty() ? nullptr : batchManifolds_.data(),
                    static_cast<int>(batchManifolds_.size()), nullptr, 0, info, debugDrawer, &dispatcher);
  batchBodies_.clear();
  batchManifolds_.clear();
}

}  // namespace engine::physics_internal
