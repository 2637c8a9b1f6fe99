#include "game/progression/pool_generator.h"

#include "engine/scene/component_types.h"
#include "game/progression/game_c.h"
#include "game/core/pool_manager.h"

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
  for (PoolObject* p : Object().GetComponentsInChildren<PoolObject>(true)) poolObjects.emplace_back(p);
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Add(this, &PoolGenerator::ReturnAll);
}

// Copies already waiting stay where they are: queuing one twice would hand it
// out while it is in use.
void PoolGenerator::ReturnAll(int) {
  for (const auto& handle : poolObjects) {
    PoolObject* p = handle.Get();
    if (p && !p->IsWaitingInPool()) p->Destroy();
  }
}

}  // namespace game
