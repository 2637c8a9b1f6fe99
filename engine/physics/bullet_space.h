#pragma once
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/awake_islands.h"
#include "engine/physics/layer_matrix.h"

namespace engine::physics_internal {

// Pairs that Bullet considers at all: layers that meet, and at least one
// dynamic body (or, with a trigger, at least one body), never two parts of
// the same body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const LayerMatrix& layers_;
};

// Triggers only report overlaps, measured on demand after the step; the
// step's narrow phase skips them. While measuring they must pass: Bullet asks
// here before it gives the parts of a compound body a contact manifold.
// It also notes when a contact manifold goes (outside trigger measurements),
// for the contact tracker: a pair that loses its manifold stops touching.
class TriggerSkippingDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  // In a step, only pairs with an awake body can need the narrow phase: Bullet
  // skips pairs of two sleepers, and those with a trigger are skipped here.
  // They are found through the awake bodies' partners and visited in Bullet's
  // own order.
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  bool measuringTriggers = false;
  bool manifoldReleased = false;
  // Set around a step: the awake bodies, when the partner lists can be trusted.
  const std::vector<btRigidBody*>* awakeBodies = nullptr;

 private:
  std::vector<btBroadphasePair*> visits_;
};

// Keeps each object's broadphase partners (see BodyOwner::partners) and
// passes every change on to Bullet's ghost pair bookkeeping.
class PairListener final : public btOverlappingPairCallback {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Whether every pair's objects heard of it; if one had no owner, no list can be trusted.
  bool Complete() const { return complete_ && on_; }
  // Off before objects whose owners may be gone are taken out.
  void TurnOff() { on_ = false; }

 private:
  btGhostPairCallback ghosts_;
  bool complete_ = true;
  bool on_ = true;
};

// Hears what each step hands the solver: the bodies and contact manifolds of
// the islands Bullet keeps awake, all the others being asleep.
class RecordingSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
  std::vector<btRigidBody*> bodies;
  std::vector<const btPersistentManifold*> manifolds;
};

// Bullet's world as it is, except that the passes over every body in a step
// (gravity, motion prediction, bounds, integration, sleeping, motion states,
// forces) walk only the bodies that can be awake: thousands of resting bodies would
// otherwise cost each step about as much there as moving ones. Which those
// are: the caller's list (a superset of the bodies Bullet has awake when the
// step starts) and, after the solve, every body the solver was handed, which
// takes in those Bullet woke during the step. When every object's partners
// are known, the islands too are worked out only around those bodies.
class RestAwareWorld final : public btDiscreteDynamicsWorld {
 public:
  RestAwareWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, RecordingSolver* solver,
                 btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), solver_(*solver) {}

  // One step of `delta` seconds with `awake` as above (no sub-steps);
  // `partnersKnown`: every object's BodyOwner::partners can be trusted.
  void StepAmong(const std::vector<btRigidBody*>& awake, btScalar delta, bool partnersKnown);
  // After StepAmong: whether a body awake when the step began fell asleep
  // without being solved, so that its contacts may have changed unseen by
  // the solver.
  bool SomeFellAsleepUnsolved() const { return fellAsleepUnsolved_; }
  const RecordingSolver& Solver() const { return solver_; }

  void clearForces() override;
  void applyGravity() override;
  void synchronizeMotionStates() override;
  void updateAabbs() override;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  void integrateTransforms(btScalar timeStep) override;
  void updateActivationState(btScalar timeStep) override;

 private:
  // The bodies a pass walks: all of them outside StepAmong.
  btRigidBody** Walked(int& count);
  void NoteSolvedBodies();

  RecordingSolver& solver_;
  const std::vector<btRigidBody*>* awake_ = nullptr;  // set during StepAmong
  std::vector<btRigidBody*> walked_;                  // awake_, then after the solve the solved ones too
  std::vector<char> wasActive_;                       // per entry of awake_, as the step began
  std::vector<btCollisionObject*> standalone_;        // the objects that are not bodies
  std::vector<btCollisionObject*> boundsToUpdate_;
  AwakeIslands islands_;
  uint32_t stepStamp_ = 0;
  bool partnersKnown_ = false;
  bool ownIslands_ = false;  // this step's islands are islands_, not Bullet's
  bool solved_ = false;
  bool fellAsleepUnsolved_ = false;
};

// The Bullet objects of one physics world and the few values every body reads.
class BulletSpace {
 public:
  BulletSpace();
  ~BulletSpace();
  BulletSpace(const BulletSpace&) = delete;
  BulletSpace& operator=(const BulletSpace&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  const btDiscreteDynamicsWorld& World() const { return *world_; }
  LayerMatrix& Layers() { return layers_; }
  const LayerMatrix& Layers() const { return layers_; }

  // Static and trigger objects, and bodies, all carry group = their layer's bit.
  void AddObject(btCollisionObject& object, int layer);
  void AddBody(btRigidBody& body, int layer);
  void RemoveObject(btCollisionObject& object);
  // After a layer or flag change: pairs are filtered again.
  void Refilter(btCollisionObject& object);
  // After moving an object that Bullet would not look at this step.
  void UpdateBounds(btCollisionObject& object) { world_->updateSingleAabb(&object); }

  uint32_t NextSerial() { return ++serial_; }
  // Around trigger measurements (see TriggerSkippingDispatcher).
  void SetMeasuringTriggers(bool on) { dispatcher_.measuringTriggers = on; }
  void Step(const std::vector<btRigidBody*>& awake, float delta);
  // Whether every contact that can have changed since the last look lies in
  // a manifold handed to the solver in the last step (see ContactTracker).
  bool ContactChangesAllSolved() const { return !dispatcher_.manifoldReleased && !world_->SomeFellAsleepUnsolved(); }
  const std::vector<const btPersistentManifold*>& SolvedManifolds() const { return world_->Solver().manifolds; }
  // The contact tracker has looked: releases from here on count again.
  void ContactsSeen() { dispatcher_.manifoldReleased = false; }

  glm::vec3 gravity{0, -9.81f, 0};

 private:
  LayerMatrix layers_;
  btDefaultCollisionConfiguration configuration_;
  TriggerSkippingDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  RecordingSolver solver_;
  PairListener pairs_;
  PairFilter filter_{layers_};
  std::unique_ptr<RestAwareWorld> world_;
  uint32_t serial_ = 0;
};

}  // namespace engine::physics_internal
