#include "game/progression/pool_generator.h"

#include "engine/scene/component_types.h"
#include "game/core/pool_manager.h"
#include "game/progression/game_c.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolGenerator);

void PoolGenerator::OnStart() {
  if (PoolManager* manager = PoolManager::Instance()) {
    for (PoolData& entry : pools) {
      PoolObject* templ = entry.templ.Get();
      if (!templ) {
        engine::Log::Error("POOL: entry '" + entry.name + "' has no template", Name());
        continue;
      }
      if (entry.name.empty()) entry.name = templ->Name();
      manager->CreatePool(templ->Object(), entry.count);
    }
  }
  for (PoolObject* p : Object().GetComponentsInChildren<PoolObject>(true)) {
    poolObjects.emplace_back(p);
    gatheredInstances_.push_back(p->objectInstance);
  }
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Add(this, &PoolGenerator::ReturnAll);
}

// Copies already waiting stay where they are: queuing one twice would hand it
// out while it is in use.
void PoolGenerator::ReturnAll(int) {
  for (size_t i = 0; i < poolObjects.size(); ++i) {
    const std::shared_ptr<ObjectInstance>& instance = gatheredInstances_[i];
    PoolObject* p = instance ? instance->GetPoolObject() : poolObjects[i].Get();
    if (p && !p->IsWaitingInPool()) p->Destroy();
    if (instance) poolObjects[i] = instance->GetPoolObject();  // the handle of its current life
  }
}

}  // namespace game
