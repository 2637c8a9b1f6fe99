/*
 * Shows a building's progress by activating one mark of a list, and lifts the fog over its stage.
 * Load sets the mark from a saved counter, Progress steps it during play, and UpgradeToMax shows
 * the last mark without touching the counter. UnlockStage removes the fog at once, while
 * OverlookScene does it within a timed camera sequence.
 */
#include "game/progression/stage.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/host.h"
#include "engine/render/render_settings_tweens.h"
#include "engine/scene/component_types.h"
#include "engine/tween/tween_system.h"
#include "game/economy/particles_controller.h"
#include "game/progression/level_controller.h"
#include "game/services/analytics_helper.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Stage);

// The index must be below visuals.size(); it is not checked here, so each caller checks first.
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

// A counter past the last mark shows the last one, as play left it: a reload
// never takes a building back to an earlier look.
void Stage::Load(int value) {
  // With 4 marks, 2 shows mark 2, while 4 or 7 shows mark 3. A negative value changes no mark.
  if (value >= 0 && static_cast<size_t>(value) < visuals.size()) {
    ShowOnly(static_cast<size_t>(value));
  } else if (value > 0) {
    UpgradeToMax();
  }
  progress = value;
}

void Stage::Progress() {
  ++progress;
  // The counter keeps rising past the last mark, but the look stays and no analytics are sent:
  // with 3 marks, the step from 2 to 3 ends here.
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

namespace {

// While a stage is shown off the level's fog draws back, so the whole stage
// reads clear from the overlook's farther point of view.
constexpr float kClearFogFactor = 1.6f;

void PushFog(engine::RenderSettings& look, float start, float end, float seconds) {
  // Ends an earlier fog change first, so two do not write the same distances.
  engine::KillTweensOf(&look);
  engine::TweenFogStart(look, start, seconds);
  engine::TweenFogEnd(look, end, seconds);
}

}  // namespace

engine::Routine Stage::Overlook() {
  if (engine::SceneObject* cam = overlookCam.Get()) cam->SetActive(true);
  engine::Handle<engine::RenderSettings> look = engine::Host::Current().FindObjectOfType<engine::RenderSettings>();
  // The distances are kept before they are changed, so the end can restore them: a start of 10
  // goes to 16 and back to 10.
  const float fogStart = look ? look->fogStart : 0, fogEnd = look ? look->fogEnd : 0;
  if (look) PushFog(*look, fogStart * kClearFogFactor, fogEnd * kClearFogFactor, overlookTimeOffset);
  co_await engine::WaitSeconds(overlookTimeOffset);
  HideFog();
  ParticlesController* effects = ParticlesController::Instance();
  // The fog object is already inactive here but still gives the effect its position.
  if (engine::SceneObject* cover = fog.Get(); cover && effects) {
    const glm::quat tilt = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    effects->InstantiateStageUnlockedVfx(cover->GetTransform().Position(), tilt);
  }
  co_await engine::WaitSeconds(overlookTimeOffset);
  if (engine::SceneObject* cam = overlookCam.Get()) cam->SetActive(false);
  // The handle is asked again because the settings may have gone during the two waits.
  if (engine::RenderSettings* settings = look.Get()) PushFog(*settings, fogStart, fogEnd, overlookTimeOffset);
}

}  // namespace game
