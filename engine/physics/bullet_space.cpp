#include "engine/physics/bullet_space.h"

#include "engine/physics/body_owner.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_types.h"

namespace engine::physics_internal {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a || !b) return false;
  if (!layers_.Collide(a->getUserIndex(), b->getUserIndex())) return false;
  const int flags = a->getUserIndex2() | b->getUserIndex2();
  const bool wanted = (flags & kTriggerBody) ? (flags & kOnRigidbody) != 0 : (flags & kDynamicBody) != 0;
  if (!wanted) return false;
  const RigidbodyCore* bodyA = OwnerOf(a)->AttachedBody();
  return !bodyA || bodyA != OwnerOf(b)->AttachedBody();
}

bool TriggerSkippingDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!measuringTriggers && ((body0->getUserIndex2() | body1->getUserIndex2()) & kTriggerBody)) return false;
  return btCollisionDispatcher::needsCollision(body0, body1);
}

void RestAwareWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

BulletSpace::BulletSpace() {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
  world_ = std::make_unique<RestAwareWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
  world_->setGravity(ToBt(gravity));
  // Sleeping and static objects keep their bounds; whoever moves one updates it.
  world_->setForceUpdateAllAabbs(false);
}

BulletSpace::~BulletSpace() {
  // Owners remove their objects first; anything left is only unlinked here.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
  world_.reset();
}

void BulletSpace::AddObject(btCollisionObject& object, int layer) {
  object.setUserIndex(layer);
  world_->addCollisionObject(&object, LayerBit(layer), -1);
}

void BulletSpace::AddBody(btRigidBody& body, int layer) {
  body.setUserIndex(layer);
  world_->addRigidBody(&body, LayerBit(layer), -1);
}

void BulletSpace::RemoveObject(btCollisionObject& object) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world_->removeRigidBody(body);
  } else {
    world_->removeCollisionObject(&object);
  }
}

void BulletSpace::Refilter(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = LayerBit(object.getUserIndex());
    world_->refreshBroadphaseProxy(&object);
  }
}

}  // namespace engine::physics_internal
