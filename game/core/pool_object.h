#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/improved_behaviour.h"

namespace game {

class PoolObject;

// One pooled copy and the pool it belongs to.
class ObjectInstance {
 public:
  // Deactivates the copy and introduces itself to its pooled component.
  ObjectInstance(engine::SceneObject& copy, int poolKey);

  void Reuse(const glm::vec3& position, const glm::quat& rotation);
  // Keeps the copy's local placement.
  void SetParent(engine::SceneObject* parent);
  // The copy goes back: it starts a new life, so every handle to it (or to
  // anything of its tree) and every subscription it made as owner reads as
  // gone from now on. The pool's own handles are taken again.
  void Retire();
  PoolObject* GetPoolObject() const;
  int GetPoolKey() const { return poolKey; }
  engine::SceneObject* Copy() const { return copyObject.Get(); }

  engine::Handle<engine::SceneObject> copyObject;
  bool hasPoolObjectComponent = false;
  engine::Handle<PoolObject> poolObjectComponent;
  int poolKey = 0;
  // Waiting in its queue; a waiting copy is never queued twice.
  bool waiting = false;
};

// Base of every pooled component: knows how to go back to its pool.
class PoolObject : public ImprovedBehaviour {
 public:
  bool destroyActivated = false;
  engine::Handle<engine::SceneObject> poolParent;
  std::shared_ptr<ObjectInstance> objectInstance;

  // Back to the pool now: deactivated, under its pool parent, queued, its
  // handles stale (see ObjectInstance::Retire). Nothing when already waiting.
  void Destroy();
  // Back to the pool after t seconds of game time; a second call while one is
  // pending does nothing.
  void Destroy(float t);
  // Called when the copy comes out of its pool; subclasses call this first.
  virtual void OnObjectReuse();
  // Called as the copy goes back, while it is still active and its handles
  // still resolve: the last moment to let go of what it holds in the scene.
  virtual void OnObjectReturn() {}
  bool IsWaitingInPool() const { return objectInstance && objectInstance->waiting; }

 private:
  engine::Routine DestroyLater(float t);
};

}  // namespace game
