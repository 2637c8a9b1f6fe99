#pragma once
#include <deque>
#include <map>
#include <memory>

#include "game/core/pool_object.h"
#include "game/core/scene_singleton.h"

namespace game {

// The pools, keyed by the instance id of the template they copy. An empty pool
// grows by one copy rather than failing (and says so once per pool).
class PoolManager : public SceneSingleton<PoolManager> {
 public:
  std::map<int, std::deque<std::shared_ptr<ObjectInstance>>> poolDictionary;

  void CreatePool(engine::SceneObject& templateObject, int poolSize);
  bool HasPool(const engine::SceneObject& templateObject) const;
  size_t WaitingCount(const engine::SceneObject& templateObject) const;

  // Null when the template has no pool.
  template <class T>
  T* ReuseObject(const T& templateComponent, const glm::vec3& position, const glm::quat& rotation) {
    return dynamic_cast<T*>(Take(templateComponent.Object(), position, rotation));
  }
  template <class T>
  T* ReuseObject(const T& templateComponent, engine::SceneObject& parent) {
    PoolObject* p = Take(templateComponent.Object(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (p && p->objectInstance) p->objectInstance->SetParent(&parent);
    return dynamic_cast<T*>(p);
  }
  void EnqueueObject(const std::shared_ptr<ObjectInstance>& instance);

 private:
  struct PoolInfo {
    engine::Handle<engine::SceneObject> templ;
    engine::Handle<engine::SceneObject> holder;
    bool warnedEmpty = false;
  };
  PoolObject* Take(const engine::SceneObject& templ, const glm::vec3& position, const glm::quat& rotation);
  bool AddCopy(int key);
  // Queues a fresh copy under its pool's holder.
  void Adopt(engine::SceneObject& copy, int key);

  std::map<int, PoolInfo> pools_;
};

}  // namespace game
