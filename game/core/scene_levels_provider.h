#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/level_provider.h"

namespace game {

// Loads level scenes by build index beside the main scene (build index 0).
class SceneLevelsProvider : public engine::Component, public ILevelProvider {
 public:
  bool activateNewScene = true;
  int currentScene = -1;
  engine::Event<int> LevelLoaded;

  engine::Event<int>& OnLevelLoaded() override { return LevelLoaded; }
  int LevelsCount() const override;
  // Starts the load routine and returns at once.
  void LoadLevel(int number) override;

  template <class V>
  void Reflect(V& v) {
    v("activateNewScene", activateNewScene);
  }

 private:
  engine::Routine Load(int number);
};

}  // namespace game
