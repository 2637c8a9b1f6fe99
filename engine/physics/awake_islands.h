#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::physics_internal {

// Bullet's simulation islands, worked out only around the bodies that can be
// awake. Bullet itself numbers every body of the world, joins the two sides of
// every broadphase pair and sorts them all each step, which costs a world of
// thousands of resting bodies about as much as one where they all move. An
// island made only of sleepers stays asleep and is never solved, so the
// islands reachable from the awake bodies are all that a step can change.
//
// The rules are Bullet's: an island with an active body (or one that never
// sleeps) wakes its sleepers; one without puts all its bodies to sleep; an
// awake kinematic body wakes what it touches; the active islands go to the
// solver with the contact manifolds that need a response, in batches of
// Bullet's minimum size. Within an island the manifolds go in the
// dispatcher's order, where Bullet's sort leaves them in no fixed one.
//
// Needs every object's broadphase partners (BodyOwner::partners) and a world
// without joints and without predictive contacts; the caller falls back to
// Bullet's own islands otherwise.
class AwakeIslands {
 public:
  // Gathers the islands of `seeds` (a superset of the bodies that are not
  // asleep) and applies the sleeping rules to them. `stamp` is new each step.
  void Build(btRigidBody* const* seeds, int count, btOverlappingPairCache& pairs, uint32_t stamp);
  // Hands the active islands to the solver, as Bullet's island callback does.
  void Solve(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
             btIDebugDraw* debugDrawer);

 private:
  struct Island {
    size_t firstMember = 0, endMember = 0;
  };
  std::span<btCollisionObject* const> Members(const Island& island) const {
    return {members_.data() + island.firstMember, island.endMember - island.firstMember};
  }
  void Grow(btCollisionObject& start);
  void ApplySleepingRules(const Island& island);
  void WakeTouchedByKinematic(btCollisionObject& kinematic);
  void GatherManifolds(const Island& island, btDispatcher& dispatcher);
  void PairManifolds(btCollisionObject& a, btBroadphaseProxy& partner);
  void SolveBatch(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
                  btIDebugDraw* debugDrawer);

  btOverlappingPairCache* pairs_ = nullptr;
  uint32_t stamp_ = 0;
  std::vector<btCollisionObject*> members_;  // island by island
  std::vector<Island> islands_;
  std::vector<btCollisionObject*> kinematic_;  // awake kinematic bodies, which belong to no island
  btManifoldArray pairManifolds_;
  btManifoldArray islandManifolds_;
  std::vector<btCollisionObject*> batchBodies_;
  std::vector<btPersistentManifold*> batchManifolds_;
};

}  // namespace engine::physics_internal
