/*
 * Runs a Bullet world whose step walks the bodies that can be awake instead of the whole world.
 * BulletSpace::Step lends the caller's awake list to the dispatcher, for collision pairs, and to
 * RestAwareWorld, whose passes walk that list plus the bodies woken on the way. They rely on the
 * partner lists PairListener keeps as broadphase pairs come and go, and on the bodies
 * RecordingSolver notes in each step. When the partner lists are incomplete, pairs and islands go
 * through Bullet's full passes.
 */
#include "engine/physics/bullet_space.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/physics/body_owner.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_types.h"

namespace engine::physics_internal {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const btCollisionObject* a = ObjectOf(proxy0);
  const btCollisionObject* b = ObjectOf(proxy1);
  if (!a || !b) return false;
  if (!layers_.Collide(a->getUserIndex(), b->getUserIndex())) return false;
  const int flags = a->getUserIndex2() | b->getUserIndex2();
  // Flags of both sides are merged. A static trigger (4) and a static collider (0) give 4, with no
  // rigidbody, so no pair; the same trigger and a kinematic body (2) give 6 and are kept. Without
  // a trigger, one side must be dynamic.
  const bool wanted = (flags & kTriggerBody) ? (flags & kOnRigidbody) != 0 : (flags & kDynamicBody) != 0;
  if (!wanted) return false;
  // Parts of one rigidbody never pair with each other, such as a body and the trigger that follows
  // it. Owners must be set before an object enters the world, as pairs are filtered from then on.
  const RigidbodyCore* bodyA = OwnerOf(a)->AttachedBody();
  return !bodyA || bodyA != OwnerOf(b)->AttachedBody();
}

bool TriggerSkippingDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  // Bullet's own first answer, asked first: most pairs of a resting world
  // sleep, and this way the rest of either object is not read for them.
  if (!body0->isActive() && !body1->isActive()) return false;
  // Outside trigger measuring, trigger pairs stay in the broadphase but get no contact manifolds.
  if (!measuringTriggers && ((body0->getUserIndex2() | body1->getUserIndex2()) & kTriggerBody)) return false;
  return btCollisionDispatcher::needsCollision(body0, body1);
}

void TriggerSkippingDispatcher::releaseManifold(btPersistentManifold* manifold) {
  if (!measuringTriggers) manifoldReleased = true;
  btCollisionDispatcher::releaseManifold(manifold);
}

void TriggerSkippingDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                          btDispatcher* dispatcher) {
  // The short way needs complete partner lists, which Step ensures by setting awakeBodies only
  // then; deterministic ordering is left to Bullet.
  if (!awakeBodies || info.m_deterministicOverlappingPairs) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    return;
  }
  // Holds addresses into the pair array, which are good only until that array changes, so they are
  // gathered anew for each dispatch.
  visits_.clear();
  for (btRigidBody* body : *awakeBodies) {
    if (!body->isActive()) continue;
    btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    for (btBroadphaseProxy* partner : OwnerOf(body)->partners)
      if (btBroadphasePair* pair = pairs->findPair(proxy, partner)) visits_.push_back(pair);
  }
  // Pairs lie in one array: by address is Bullet's order, and a pair of two
  // awake bodies is visited once.
  std::sort(visits_.begin(), visits_.end());
  visits_.erase(std::unique(visits_.begin(), visits_.end()), visits_.end());
  for (btBroadphasePair* pair : visits_) (*getNearCallback())(*pair, *this, info);
}

// ---- PairListener ----

namespace {
// Fills the gap with the last entry, so order is not kept: forgetting p in p, q, r leaves r, q. A
// proxy not listed changes nothing.
void Forget(std::vector<btBroadphaseProxy*>& list, const btBroadphaseProxy* proxy) {
  const auto it = std::find(list.begin(), list.end(), proxy);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

btBroadphasePair* PairListener::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  ghosts_.addOverlappingPair(proxy0, proxy1);
  if (!on_) return nullptr;
  BodyOwner* a = OwnerOf(ObjectOf(proxy0));
  BodyOwner* b = OwnerOf(ObjectOf(proxy1));
  if (!a || !b) {
    // One pair is now missing from the lists, so Step stops relying on them and uses Bullet's full
    // passes for pairs and islands.
    complete_ = false;
    return nullptr;
  }
  a->partners.push_back(proxy1);
  b->partners.push_back(proxy0);
  return nullptr;
}

void* PairListener::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                          btDispatcher* dispatcher) {
  ghosts_.removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (!on_) return nullptr;
  if (BodyOwner* a = OwnerOf(ObjectOf(proxy0))) Forget(a->partners, proxy1);
  if (BodyOwner* b = OwnerOf(ObjectOf(proxy1))) Forget(b->partners, proxy0);
  return nullptr;
}

// Partner lists are left alone here; they shrink pair by pair in removeOverlappingPair.
void PairListener::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  ghosts_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

// ---- RecordingSolver ----

btScalar RecordingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                     int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                     btDispatcher* dispatcher) {
  // Runs once per batch, so both lists are appended to; StepAmong empties them before the step.
  // The parameters hide the members of the same name, hence `this->`.
  for (int i = 0; i < numBodies; ++i)
    if (btRigidBody* body = btRigidBody::upcast(bodies[i])) this->bodies.push_back(body);
  this->manifolds.insert(this->manifolds.end(), manifolds, manifolds + numManifolds);
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                         numConstraints, info, debugDrawer, dispatcher);
}

// ---- RestAwareWorld ----

void RestAwareWorld::StepAmong(const std::vector<btRigidBody*>& awake, btScalar delta, bool partnersKnown) {
  awake_ = &awake;
  partnersKnown_ = partnersKnown;
  ownIslands_ = false;
  // A copy, because NoteSolvedBodies adds woken bodies to it while the caller's list stays as it
  // was.
  walked_.assign(awake.begin(), awake.end());
  wasActive_.clear();
  for (const btRigidBody* body : awake) wasActive_.push_back(body->isActive() ? 1 : 0);
  solver_.bodies.clear();
  solver_.manifolds.clear();
  solved_ = false;
  // A new stamp makes every mark left on the owners by earlier steps stale at once.
  ++stepStamp_;
  // With zero substeps Bullet takes one step of exactly `delta`. For a delta of about zero it
  // takes none, solved_ stays false and the flag below comes out true.
  stepSimulation(delta, 0, delta);
  fellAsleepUnsolved_ = !solved_;
  for (size_t i = 0; i < awake.size() && !fellAsleepUnsolved_; ++i) {
    const btRigidBody* body = awake[i];
    // True for a body that was active before the step but never reached the solver, because its
    // island fell asleep. In step 7, a solvedStep of 6 shows this. Kinematic bodies belong to no
    // island and are left out.
    fellAsleepUnsolved_ =
        wasActive_[i] && !body->isStaticOrKinematicObject() && OwnerOf(body)->solvedStep != stepStamp_;
  }
  awake_ = nullptr;
}

// Each pass asks anew, since NoteSolvedBodies may move the array as it grows. Outside StepAmong
// the answer is every non-static body.
btRigidBody** RestAwareWorld::Walked(int& count) {
  if (!awake_) {
    count = m_nonStaticRigidBodies.size();
    return count ? &m_nonStaticRigidBodies[0] : nullptr;
  }
  count = static_cast<int>(walked_.size());
  return walked_.data();
}

// Bodies woken during the step were handed to the solver: from here on the
// passes walk them too, each body once, in a fixed order.
void RestAwareWorld::NoteSolvedBodies() {
  // The bodies already walked are marked first, so that the solver's list adds only newcomers.
  for (btRigidBody* body : walked_) OwnerOf(body)->listedStep = stepStamp_;
  for (btRigidBody* body : solver_.bodies) {
    BodyOwner* owner = OwnerOf(body);
    // Set before the duplicate check, because bodies already walked need it too: StepAmong reads
    // it afterwards.
    owner->solvedStep = stepStamp_;
    if (owner->listedStep == stepStamp_) continue;
    owner->listedStep = stepStamp_;
    walked_.push_back(body);
  }
  solved_ = true;
}

void RestAwareWorld::saveKinematicState(btScalar timeStep) {
  if (!awake_) {
    btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    return;
  }
  // Kinematic bodies never rest, so they are all in the awake list.
  for (btRigidBody* body : *awake_)
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
}

// Bullet calls this before the islands are worked out, so a body woken later in the step gets no
// gravity in it.
void RestAwareWorld::applyGravity() {
  int count = 0;
  btRigidBody** bodies = Walked(count);
  for (int i = 0; i < count; ++i)
    if (bodies[i]->isActive()) bodies[i]->applyGravity();
}

// A sleeping body has no velocity and is not moved by the step.
void RestAwareWorld::predictUnconstraintMotion(btScalar timeStep) {
  int count = 0;
  btRigidBody** bodies = Walked(count);
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = bodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    // Only the interpolation transform is written; the body itself moves in integrateTransforms,
    // after the solve.
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

void RestAwareWorld::createPredictiveContacts(btScalar timeStep) {
  // Last step's contacts go first, so the island check sees only those made in this step.
  releasePredictiveContacts();
  int count = 0;
  btRigidBody** bodies = Walked(count);
  if (count > 0) createPredictiveContactsInternal(bodies, count, timeStep);
}

// Joints and predictive contacts join islands in ways the partner lists do
// not show: with either, Bullet works the islands out itself.
void RestAwareWorld::calculateSimulationIslands() {
  // The choice is kept for solveConstraints, which must follow the same path: islands_ is filled
  // only when Build ran in this step.
  ownIslands_ = awake_ && partnersKnown_ && m_constraints.size() == 0 && m_predictiveManifolds.size() == 0 &&
                getSimulationIslandManager()->getSplitIslands() && !getDispatchInfo().m_deterministicOverlappingPairs;
  if (!ownIslands_) {
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    return;
  }
  int count = 0;
  btRigidBody** bodies = Walked(count);
  islands_.Build(bodies, count, *getPairCache(), stepStamp_);
}

void RestAwareWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  if (!ownIslands_) {
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  } else {
    // Bullet's own solveConstraints makes this call and allSolved around its islands; they are
    // repeated here because it is bypassed.
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    islands_.Solve(*m_constraintSolver, solverInfo, *getDispatcher(), getDebugDrawer());
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
  }
  // Needed on both paths, as the later passes must also walk bodies that Bullet's own islands
  // woke.
  if (awake_) NoteSolvedBodies();
}

void RestAwareWorld::integrateTransforms(btScalar timeStep) {
  // Bullet's own pass also handles speculative restitution; it is off here.
  if (!awake_ || getApplySpeculativeContactRestitution()) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  // The list now includes bodies woken in this step, so the velocities the solver gave them move
  // them too.
  int count = 0;
  btRigidBody** bodies = Walked(count);
  if (count > 0) integrateTransformsInternal(bodies, count, timeStep);
}

// Bullet's rules for going to sleep: a body slow for long enough wants to;
// one asleep loses what velocity it has left; one moving again is active.
void RestAwareWorld::updateActivationState(btScalar timeStep) {
  int count = 0;
  btRigidBody** bodies = Walked(count);
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = bodies[i];
    body->updateDeactivation(timeStep);
    if (!body->wantsSleeping()) {
      if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
      continue;
    }
    // No island decides for a kinematic body, so it sleeps at once.
    if (body->isStaticOrKinematicObject()) {
      body->setActivationState(ISLAND_SLEEPING);
      continue;
    }
    // A dynamic body only asks here; the next step's island rules put it to sleep together with
    // its neighbours.
    if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
    if (body->getActivationState() == ISLAND_SLEEPING) {
      body->setAngularVelocity(btVector3(0, 0, 0));
      body->setLinearVelocity(btVector3(0, 0, 0));
    }
  }
}

void RestAwareWorld::synchronizeMotionStates() {
  if (getSynchronizeAllMotionStates()) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  int count = 0;
  btRigidBody** bodies = Walked(count);
  for (int i = 0; i < count; ++i)
    if (bodies[i]->isActive()) synchronizeSingleMotionState(bodies[i]);
}

// Bullet refreshes the bounds of awake objects, in the world's order: so here,
// among the bodies that can be awake and the objects that are not bodies.
void RestAwareWorld::updateAabbs() {
  if (!awake_ || getForceUpdateAllAabbs()) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  boundsToUpdate_.clear();
  for (btRigidBody* body : *awake_)
    if (body->isActive()) boundsToUpdate_.push_back(body);
  for (btCollisionObject* object : standalone_)
    if (object->isActive()) boundsToUpdate_.push_back(object);
  // Two lists were joined, and the order of bounds updates can decide the order in which new pairs
  // appear.
  std::sort(boundsToUpdate_.begin(), boundsToUpdate_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (btCollisionObject* object : boundsToUpdate_) updateSingleAabb(object);
}

void RestAwareWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (!btRigidBody::upcast(object)) standalone_.push_back(object);
}

void RestAwareWorld::removeCollisionObject(btCollisionObject* object) {
  // The list holds plain pointers, and updateAabbs would go on using one left behind.
  if (!btRigidBody::upcast(object)) std::erase(standalone_, object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void RestAwareWorld::clearForces() {
  int count = 0;
  btRigidBody** bodies = Walked(count);
  // Bodies asleep are included: one put to sleep in this step would otherwise keep its forces
  // until it wakes.
  for (int i = 0; i < count; ++i) bodies[i]->clearForces();
}

BulletSpace::BulletSpace() {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Installed before any object is added, so that the partner lists see every pair from the first.
  broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&pairs_);
  world_ = std::make_unique<RestAwareWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
  world_->setGravity(ToBt(gravity));
  // Sleeping and static objects keep their bounds; whoever moves one updates it.
  world_->setForceUpdateAllAabbs(false);
}

// The listener is off before the unlinking, so removed pairs no longer reach for owners that may
// be gone.
BulletSpace::~BulletSpace() {
  // Owners remove their objects first; anything left is only unlinked here.
  pairs_.TurnOff();
  // Backwards, because Bullet fills a removed slot with the last object.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
  // The world points to the broadphase, dispatcher and solver, so it goes before them.
  world_.reset();
}

// `awake` must hold every body that is not asleep: one left out gets no gravity and is not moved
// unless an island brings it in.
void BulletSpace::Step(const std::vector<btRigidBody*>& awake, float delta) {
  dispatcher_.awakeBodies = pairs_.Complete() ? &awake : nullptr;
  world_->StepAmong(awake, delta, pairs_.Complete());
  // The list is the caller's; cleared, a dispatch outside the step covers all pairs again.
  dispatcher_.awakeBodies = nullptr;
}

void BulletSpace::AddObject(btCollisionObject& object, int layer) {
  // The layer is set first, as adding the object already runs PairFilter, which reads it. The mask
  // of −1 leaves the choice to that filter.
  object.setUserIndex(layer);
  world_->addCollisionObject(&object, LayerBit(layer), -1);
}

void BulletSpace::AddBody(btRigidBody& body, int layer) {
  body.setUserIndex(layer);
  world_->addRigidBody(&body, LayerBit(layer), -1);
}

void BulletSpace::RemoveObject(btCollisionObject& object) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    // Also takes the body off the non-static list that Walked returns outside a step.
    world_->removeRigidBody(body);
  } else {
    world_->removeCollisionObject(&object);
  }
}

void BulletSpace::Refilter(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    // The user index must already hold the new layer. Refreshing makes a new proxy with this
    // group, so old pairs are dropped and found again through PairFilter; an object outside the
    // world has no proxy and is skipped.
    proxy->m_collisionFilterGroup = LayerBit(object.getUserIndex());
    world_->refreshBroadphaseProxy(&object);
  }
}

}  // namespace engine::physics_internal
