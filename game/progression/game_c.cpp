/*
 * Starts the run and relays level events between the scene's parts. A level change goes in a
 * circle: save and ask for the fade, InvokeOnStartLevelLoading sends out the saved level number,
 * the levels controller passes it to its provider, and the loaded scene is reported back through
 * InvokeOnLevelLoaded.
 */
#include "game/progression/game_c.h"

#include "engine/core/host.h"
#include "engine/scene/component_types.h"
#include "game/core/timed_routines.h"
#include "game/progression/level_controller.h"
#include "game/progression/levels_controller.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"
#include "game/services/taptic.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameC);
ENGINE_REGISTER_COMPONENT(QuestsController);

void GameC::OnStart() {
  if (LevelsController* levels = LevelsController::Instance())
    levels->OnLevelLoaded.Add(this, &GameC::InvokeOnLevelLoaded);
  engine::Host::Current().GetClock().SetTargetFrameRate(60);
  AnalyticsHelper::Init();
  // The controller set in the scene comes first and the singleton is the fallback, so at most one
  // of them is initialised here.
  if (LevelController* xp = levelController.Get()) {
    xp->Init();
  } else if (LevelController* found = LevelController::Instance()) {
    found->Init();
  }
  LateStart();
}

void GameC::LateStart() {
  TimedRoutines::DoAfterNextFrame(this, [this] { InitStep(); });
}

void GameC::InitStep() {
  engine::Log::Info("GAME: initialised");
  OnInitCompleted.Raise();
  // Saved after the event, so changes its handlers make to the save data are written as well.
  SLS::Save();
  OnShowFadeUI.Raise();
}

void GameC::InvokeOnStartLevelLoading() {
  const int level = SLS::Data().Game.Level.Value();
  AnalyticsHelper::StartLevel();
  engine::Log::Info("GAME: level " + std::to_string(level) + " loading");
  OnLevelStartLoading.Raise(level);
}

void GameC::InvokeOnLevelLoaded(int sceneId) {
  engine::Log::Info("GAME: level scene " + std::to_string(sceneId) + " loaded");
  OnLevelLoaded.Raise(sceneId);
  Taptic::Light();
}

void GameC::LevelStart() { OnLevelStarted.Raise(); }

void GameC::LevelEnd(bool playerWin) {
  if (playerWin) {
    Taptic::Success();
  } else {
    Taptic::Failure();
  }
  OnLevelEnd.Raise(playerWin);
}

void GameC::LoadLevel() {
  SLS::Save();
  OnShowFadeUI.Raise();
}

void GameC::NextLevel() {
  GameData& game = SLS::Data().Game;
  // The number has to change before the fade is asked for, because InvokeOnStartLevelLoading reads
  // it from the save data.
  game.Level.SetValue(game.Level.Value() + 1);
  SLS::Save();
  OnShowFadeUI.Raise();
}

void GameC::RestartLevel() {
  SLS::Save();
  OnShowFadeUI.Raise();
}

}  // namespace game
