/*
 * Stands between the game controller and the level provider. A requested level number is mapped to
 * an existing level and passed to the provider; the provider's loaded event is sent on as
 * OnLevelLoaded. Without a provider, requests load nothing.
 */
#include "game/progression/levels_controller.h"

#include "engine/scene/component_types.h"
#include "game/progression/game_c.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelsController);

void LevelsController::Register() {
  SceneSingleton<LevelsController>::Register();
  ILevelProvider* provider = Object().GetComponent<ILevelProvider>();
  if (!provider) {
    engine::Log::Warning("Провайдер не выбран! Так это не работает", Name());
    return;
  }
  levelProvider = provider;
  providerConnection_ = provider->OnLevelLoaded().Subscribe(this, [this](int id) { TriggerEvent(id); });
}

void LevelsController::OnStart() {
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Add(this, &LevelsController::LoadLevel);
}

int LevelsController::LevelsCount() const {
  ILevelProvider* p = levelProvider.Get();
  return p ? p->LevelsCount() : 0;
}

int LevelsController::AdjustLevelNumber(int levelNumber) const {
  if (levelNumber < 1) levelNumber = 1;
  const int count = LevelsCount();
  const int n = levelNumber - 1;
  int result;
  // Past the last level only those after levelOffset repeat. With 5 levels and an offset of 2,
  // numbers 6, 7 and 8 give 3, 4 and 5, and 9 gives 3 again.
  if (levelNumber > count && levelOffset >= 1 && count - levelOffset > 0) {
    result = levelOffset + (n - levelOffset) % (count - levelOffset);
  } else {
    // With no usable offset all levels repeat, so 6 of 5 gives 1. A count of 0 would break the
    // modulo, so the number passes unchanged.
    result = count == 0 ? n : n % count;
  }
  return result + 1;
}

void LevelsController::LoadLevel(int levelNumber) {
  OnLevelLoadingStart.Raise();
  if (ILevelProvider* p = levelProvider.Get()) p->LoadLevel(AdjustLevelNumber(levelNumber));
}

void LevelsController::TriggerEvent(int sceneId) { OnLevelLoaded.Raise(sceneId); }

}  // namespace game
