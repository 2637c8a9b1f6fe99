#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"

namespace game {

class QuestsController;
class LevelController;

// The game controller: starts the run, owns the lifecycle events of a level and
// the steps from one level to the next.
class GameC : public SceneSingleton<GameC> {
 public:
  bool isPlaying = true;
  engine::Event<> OnInitCompleted;
  engine::Event<> OnShowFadeUI;
  engine::Event<int> OnLevelStartLoading;  // level number
  engine::Event<int> OnLevelLoaded;        // scene build index
  engine::Event<bool> OnLevelEnd;          // player won
  engine::Event<> OnLevelStarted;
  engine::Handle<QuestsController> questsController;
  engine::Handle<LevelController> levelController;

  // Called by the scene fader once the screen is covered.
  void InvokeOnStartLevelLoading();
  void LevelStart();
  void LevelEnd(bool playerWin);
  // Reloads the current level.
  void LoadLevel();
  void NextLevel();
  void RestartLevel();
  void SetIsPlaying(bool playing) { isPlaying = playing; }
  bool GetIsPlaying() const { return isPlaying; }

  template <class V>
  void Reflect(V& v) {
    v("isPlaying", isPlaying);
    v("questsController", questsController);
    v("levelController", levelController);
  }

 protected:
  void OnStart() override;

 private:
  void InvokeOnLevelLoaded(int sceneId);
  void LateStart();
  void InitStep();
};

// An empty controller that other parts of the scene refer to.
class QuestsController : public SceneSingleton<QuestsController> {};

}  // namespace game
