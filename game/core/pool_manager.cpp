/*
 * Keeps a queue of inactive copies for each template and hands them out on request. Adopt wraps a
 * copy in a shared ObjectInstance and queues it; Take pops the front entry, places and activates
 * it, and EnqueueObject accepts it back. Queues and pool records share the template's instance id
 * as key, so CreatePool must run before a template can be reused.
 */
#include "game/core/pool_manager.h"

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolManager);

void PoolManager::CreatePool(engine::SceneObject& templ, int poolSize) {
  const int key = templ.InstanceId();
  if (poolDictionary.count(key)) return;
  // Makes an empty queue at once, so HasPool is true even for a pool size of zero and Take then
  // grows it on demand.
  poolDictionary[key];
  engine::SceneObject* holder = engine::Host::Current().CreateObject(templ.Name() + " pool", Object().GetScene());
  holder->GetTransform().SetParent(&GetTransform(), false);
  pools_[key] = PoolInfo{&templ, holder, false};
  for (engine::SceneObject* copy : engine::InstantiateCopies(templ, poolSize)) Adopt(*copy, key);
}

bool PoolManager::AddCopy(int key) {
  PoolInfo& info = pools_[key];
  engine::SceneObject* templ = info.templ.Get();
  if (!templ || !info.holder.Get()) return false;
  engine::SceneObject* copy = engine::Instantiate(*templ);
  if (!copy) return false;
  Adopt(*copy, key);
  return true;
}

void PoolManager::Adopt(engine::SceneObject& copy, int key) {
  auto instance = std::make_shared<ObjectInstance>(copy, key);
  // The component shares ownership of its instance, which keeps the instance alive while it is out
  // of the queue.
  if (PoolObject* p = instance->GetPoolObject()) p->objectInstance = instance;
  EnqueueObject(instance);
  instance->SetParent(pools_[key].holder.Get());
}

bool PoolManager::HasPool(const engine::SceneObject& templ) const {
  return poolDictionary.count(templ.InstanceId()) > 0;
}

size_t PoolManager::WaitingCount(const engine::SceneObject& templ) const {
  auto it = poolDictionary.find(templ.InstanceId());
  return it == poolDictionary.end() ? 0 : it->second.size();
}

void PoolManager::EnqueueObject(const std::shared_ptr<ObjectInstance>& instance) {
  // Without the flag a copy could be queued twice and handed to two callers.
  if (!instance || instance->waiting) return;
  instance->waiting = true;
  poolDictionary[instance->poolKey].push_back(instance);
}

PoolObject* PoolManager::Take(const engine::SceneObject& templ, const glm::vec3& position, const glm::quat& rotation) {
  const int key = templ.InstanceId();
  auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) return nullptr;
  auto& queue = it->second;
  // Copies destroyed behind the pool's back are dropped, not handed out.
  while (!queue.empty() && !queue.front()->Copy()) queue.pop_front();
  if (queue.empty()) {
    PoolInfo& info = pools_[key];
    if (!info.warnedEmpty) {
      info.warnedEmpty = true;
      engine::Log::Warning("POOL: '" + templ.Name() + " pool' ran out; adding copies as needed (raise its count)");
    }
    // AddCopy pushes onto this same deque; the reference stays valid because std::map does not
    // move its elements.
    if (!AddCopy(key) || queue.empty()) return nullptr;
  }
  std::shared_ptr<ObjectInstance> instance = queue.front();
  queue.pop_front();
  instance->waiting = false;
  instance->Reuse(position, rotation);
  return instance->GetPoolObject();
}

}  // namespace game
