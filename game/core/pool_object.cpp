/*
 * Carries a pooled copy through its cycle of leaving the pool, being used and going back. Reuse
 * places and activates it; Destroy detaches it, has Retire invalidate the handles others hold, and
 * queues it again. The waiting flag tells the two states apart, and a component without an
 * ObjectInstance is destroyed for real.
 */
#include "game/core/pool_object.h"

#include "engine/core/host.h"
#include "engine/scene/reissue.h"
#include "game/core/pool_manager.h"

namespace game {

ObjectInstance::ObjectInstance(engine::SceneObject& copy, int key) : copyObject(&copy), poolKey(key) {
  copy.SetActive(false);
  if (PoolObject* p = copy.GetComponent<PoolObject>()) {
    hasPoolObjectComponent = true;
    poolObjectComponent = p;
  }
}

void ObjectInstance::Reuse(const glm::vec3& position, const glm::quat& rotation) {
  engine::SceneObject* copy = copyObject.Get();
  if (!copy) return;
  copy->GetTransform().SetPositionAndRotation(position, rotation);
  // Runs before activation, so the component has reset its state by the time the object becomes
  // active.
  if (PoolObject* p = poolObjectComponent.Get()) p->OnObjectReuse();
  copy->SetActive(true);
}

void ObjectInstance::SetParent(engine::SceneObject* parent) {
  engine::SceneObject* copy = copyObject.Get();
  if (!copy) return;
  copy->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
  if (PoolObject* p = poolObjectComponent.Get()) p->poolParent = parent;
}

void ObjectInstance::Retire() {
  engine::SceneObject* copy = copyObject.Get();
  if (!copy) return;
  // The raw pointers are read before the ids change, because the stored handles go stale with all
  // the others and are then taken anew.
  PoolObject* pooled = poolObjectComponent.Get();
  engine::ReissueIds(*copy);
  copyObject = copy;
  poolObjectComponent = pooled;
}

PoolObject* ObjectInstance::GetPoolObject() const { return poolObjectComponent.Get(); }

void PoolObject::Destroy() {
  if (!objectInstance) {
    // Not from a pool: nothing to go back to, so it really goes.
    engine::Host::Current().Destroy(&Object());
    return;
  }
  if (objectInstance->waiting) return;
  // Held across the reissue: the instance may be this copy's last owner.
  const std::shared_ptr<ObjectInstance> instance = objectInstance;
  OnObjectReturn();
  Object().SetActive(false);
  engine::SceneObject* parent = poolParent.Get();
  Object().GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
  instance->Retire();
  if (PoolManager* pools = PoolManager::Instance()) pools->EnqueueObject(instance);
}

void PoolObject::Destroy(float t) {
  if (destroyActivated) return;
  destroyActivated = true;
  StartRoutine(DestroyLater(t));
}

engine::Routine PoolObject::DestroyLater(float t) {
  co_await engine::WaitSeconds(t);
  Destroy();
}

// Clears the flag that a timed Destroy sets; an override that skips this call would leave later
// timed returns ignored.
void PoolObject::OnObjectReuse() { destroyActivated = false; }

}  // namespace game
