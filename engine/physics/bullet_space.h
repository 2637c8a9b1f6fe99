#pragma once
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>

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
class TriggerSkippingDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  bool measuringTriggers = false;
};

// Bullet's world as it is, except that sleeping bodies are left out of the
// motion prediction: Bullet damps and predicts every dynamic body each step,
// though a sleeping one has no velocity and is not moved by the step, so
// thousands of resting bodies cost as much there as moving ones.
class RestAwareWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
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

  glm::vec3 gravity{0, -9.81f, 0};

 private:
  LayerMatrix layers_;
  btDefaultCollisionConfiguration configuration_;
  TriggerSkippingDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btGhostPairCallback ghostPairs_;
  PairFilter filter_{layers_};
  std::unique_ptr<RestAwareWorld> world_;
  uint32_t serial_ = 0;
};

}  // namespace engine::physics_internal
