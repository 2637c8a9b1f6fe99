#include "game/progression/stage.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component_types.h"
#include "game/economy/particles_controller.h"
#include "game/progression/level_controller.h"
#include "game/services/analytics_helper.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Stage);

void Stage::ShowOnly(size_t index) {
  for (const engine::Handle<StageProgressMark>& mark : visuals)
    if (StageProgressMark* m = mark.Get()) m->SetVisualsInactive();
  if (StageProgressMark* shown = visuals[index].Get()) shown->SetVisualsActive();
}

int Stage::ShownMark() const {
  for (size_t i = 0; i < visuals.size(); ++i)
    if (StageProgressMark* m = visuals[i].Get(); m && m->Object().ActiveSelf()) return static_cast<int>(i);
  return -1;
}

void Stage::Load(int value) {
  if (value >= 0 && static_cast<size_t>(value) < visuals.size()) ShowOnly(static_cast<size_t>(value));
  progress = value;
}

void Stage::Progress() {
  ++progress;
  if (progress < 0 || static_cast<size_t>(progress) >= visuals.size()) return;
  ShowOnly(static_cast<size_t>(progress));
  const LevelController* levels = LevelController::Instance();
  AnalyticsHelper::StageProgress(levels ? levels->GetGlobalTier() : StageTier::FastFoodRestaurant, progress);
}

void Stage::UpgradeToMax() {
  if (!visuals.empty()) ShowOnly(visuals.size() - 1);
}

void Stage::HideFog() {
  if (engine::SceneObject* cover = fog.Get()) cover->SetActive(false);
}

void Stage::UnlockStage() { HideFog(); }

void Stage::OverlookScene() { StartRoutine(Overlook()); }

engine::Routine Stage::Overlook() {
  if (engine::SceneObject* cam = overlookCam.Get()) cam->SetActive(true);
  co_await engine::WaitSeconds(overlookTimeOffset);
  HideFog();
  ParticlesController* effects = ParticlesController::Instance();
  if (engine::SceneObject* cover = fog.Get(); cover && effects) {
    const glm::quat tilt = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    effects->InstantiateStageUnlockedVfx(cover->GetTransform().Position(), tilt);
  }
  co_await engine::WaitSeconds(overlookTimeOffset);
  if (engine::SceneObject* cam = overlookCam.Get()) cam->SetActive(false);
}

}  // namespace game
