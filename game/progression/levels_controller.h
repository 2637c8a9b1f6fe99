#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/core/level_provider.h"
#include "game/core/scene_singleton.h"

namespace game {

// Turns a level number into a level scene and hands it to the provider on the
// same object. After the last scene the scenes from levelOffset + 1 repeat.
class LevelsController : public SceneSingleton<LevelsController> {
 public:
  int levelOffset = 0;
  engine::Handle<ILevelProvider> levelProvider;
  engine::Event<> OnLevelLoadingStart;
  engine::Event<int> OnLevelLoaded;

  int LevelsCount() const;
  // Numbers below 1 load level 1.
  int AdjustLevelNumber(int levelNumber) const;

  template <class V>
  void Reflect(V& v) {
    v("levelOffset", levelOffset);
  }

 protected:
  void Register() override;
  void OnStart() override;

 private:
  void LoadLevel(int levelNumber);
  void TriggerEvent(int sceneId);
  engine::ScopedConnection providerConnection_;
};

}  // namespace game
