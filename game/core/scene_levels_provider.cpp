#include "game/core/scene_levels_provider.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/scene_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneLevelsProvider);

namespace {
bool IsLoaded(const engine::SceneManager& scenes, int buildIndex) {
  for (int i = 0; i < scenes.SceneCount(); ++i)
    if (scenes.SceneAt(i)->BuildIndex() == buildIndex) return true;
  return false;
}
}  // namespace

int SceneLevelsProvider::LevelsCount() const {
  const int count = engine::Host::Current().Scenes().BuildCount() - 1;
  return count > 0 ? count : 0;
}

void SceneLevelsProvider::LoadLevel(int number) { StartRoutine(Load(number)); }

engine::Routine SceneLevelsProvider::Load(int number) {
  engine::SceneManager& scenes = engine::Host::Current().Scenes();
  // Every level scene goes, however many overlapping loads left behind.
  while (scenes.SceneCount() > 1) {
    co_await scenes.UnloadSceneAsync(scenes.SceneAt(1));
  }
  currentScene = number;
  engine::Log::Info("LEVEL: loading scene " + std::to_string(number));
  co_await scenes.LoadSceneAsync(number);
  if (!IsLoaded(scenes, number)) {
    // Nothing of a broken scene is built; the screen stays covered rather than
    // showing a level without its world.
    engine::Log::Error("LEVEL: level scene " + std::to_string(number) + " does not start: its content is broken (" +
                       scenes.LastError() + ")");
    co_return;
  }
  if (activateNewScene && scenes.SceneCount() > 1) scenes.SetActiveScene(scenes.SceneAt(1));
  co_await engine::NextFrame();
  LevelLoaded.Raise(currentScene);
}

}  // namespace game
