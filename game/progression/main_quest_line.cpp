/*
 * Drives the quests during play. Each dish added reaches the current quest through
 * OnResourceAdded. A completed quest starts a timed routine ending in Progress, which steps the
 * stage, the index and the save together. Past the end of the list, two flags decide what follows:
 * the list is complete, and the landmark level is reached. With both set, CheckNextStageProgress
 * switches to the list of the world tier. With only the first, TryAdvanceWorldTier may move the
 * world on.
 */
#include "game/progression/main_quest_line.h"

#include "engine/scene/component_types.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_char_movement.h"
#include "game/progression/quest_world_ui.h"
#include "game/progression/restaurant_open_record.h"
#include "game/progression/stage.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/save/save_load_system.h"
#include "game/services/analytics_helper.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainQuestLine);

engine::StaticEvent<>& MainQuestLine::OnStageSwirched() {
  static engine::StaticEvent<> event;
  return event;
}

// Answers from the list pointer, not from the world tier. The two can differ until
// CheckCurrentQuestLine repoints the list, and TryAdvanceWorldTier relies on seeing that
// difference.
StageTier MainQuestLine::GetCurrentStage() const {
  if (currentQuestLine == &secondStageQuests) return StageTier::AsianRestaurant;
  if (currentQuestLine == &thirdStageQuests) return StageTier::ItalianRestaurant;
  return StageTier::FastFoodRestaurant;
}

const Quest* MainQuestLine::CurrentQuest() const {
  // With 3 quests, indices 0 to 2 give a quest; 3, the finished list, gives null, as does a
  // negative index from the save.
  if (currentQuestIndex < 0 || static_cast<size_t>(currentQuestIndex) >= currentQuestLine->size()) return nullptr;
  return &(*currentQuestLine)[static_cast<size_t>(currentQuestIndex)];
}

void MainQuestLine::OnStart() {
  if (ResourceController* registry = ResourceController::Instance())
    registry->OnResourceAdded.Add(this, &MainQuestLine::OnResourceAdded);
  if (LevelController* levels = LevelController::Instance())
    levels->OnLandMarkLevelReached.Add(this, &MainQuestLine::OnLandMarkLevelReached);
  RestarauntData::OnAnyRestarauntOpened().Add(this, &MainQuestLine::OnRestarauntOpened);
  // Load can end in TryAdvanceWorldTier, so the handlers are added first and miss nothing it sets
  // off.
  Load();
}

void MainQuestLine::OnDestroy() {
  if (ResourceController* registry = ResourceController::Registration())
    registry->OnResourceAdded.Remove(this, &MainQuestLine::OnResourceAdded);
  if (LevelController* levels = LevelController::Registration())
    levels->OnLandMarkLevelReached.Remove(this, &MainQuestLine::OnLandMarkLevelReached);
  RestarauntData::OnAnyRestarauntOpened().Remove(this, &MainQuestLine::OnRestarauntOpened);
}

void MainQuestLine::OnResourceAdded(BaseResource* dish) {
  if (!dish) return;
  const LevelController* levels = LevelController::Instance();
  const PlayerPosition* view = PlayerPosition::Instance();
  // A dish counts only while the player views the stage of the world tier. With the world at tier
  // 1 and the view at 0 it is refused, and so it is when either controller is missing.
  if (levels && view && levels->GetGlobalTier() == view->GetLocalTier()) {
    CheckQuestComplition(*dish);
    return;
  }
  OnRefuseToTakeResource.Raise(dish);
}

void MainQuestLine::CheckQuestComplition(BaseResource& dish) {
  bool isRightResource = false;
  const size_t index = static_cast<size_t>(currentQuestIndex);
  // The index moves only when the progress routine reaches Progress, on the first stage 1.2 + 0.2
  // + 3.0 = 4.4 seconds later. Until then the isCompleted test keeps another matching dish from
  // starting a second routine; that dish is refused instead.
  if (currentQuestIndex >= 0 && index < currentQuestLine->size() && !(*currentQuestLine)[index].isCompleted) {
    const engine::SceneObject* spot = craftPos.Get();
    const glm::vec3 at = spot ? spot->GetTransform().Position() : glm::vec3(0);
    // The callback runs inside this call for each dish counted, so the completing dish starts both
    // the grab and the progress routine.
    if ((*currentQuestLine)[index].TryCompleteQuest(dish, at, isRightResource, [this] { GrabAnim(); }))
      StartRoutine(currentQuestLine == &firstStageQuests ? ProgressRoutine() : ProgressNotInFirstStageRoutine());
  }
  if (!isRightResource) OnRefuseToTakeResource.Raise(&dish);
}

void MainQuestLine::GrabAnim() { StartRoutine(GrabRoutine()); }

engine::Routine MainQuestLine::GrabRoutine() {
  // Started without being awaited, so both delays run from the same moment: the label changes at
  // 0.3 seconds, the grab plays at 0.8.
  StartRoutine(UiUpdateRoutine());
  co_await engine::WaitSeconds(kGrabDelay);
  if (engine::Animator* anim = animator.Get()) anim->SetTrigger("isGrabbin");
}

engine::Routine MainQuestLine::UiUpdateRoutine() {
  co_await engine::WaitSeconds(kLabelUpdateDelay);
  // The completing dish of a quest for 3 shows "3/3" here, before Progress moves the label to the
  // next quest.
  if (CurrentQuest()) UpdateMainCharWorldUI();
}

engine::Routine MainQuestLine::ProgressRoutine() {
  co_await engine::WaitSeconds(kBuildStartDelay);
  HideLabel();
  co_await engine::WaitSeconds(kLabelFadeTime);
  if (engine::ParticleSystem* vfx = buildingVfx.Get()) vfx->Play();
  SetBuilding(true);
  co_await engine::WaitSeconds(kBuildTime);
  // The label is shown before Progress because Progress hides it when the list ends. The other way
  // round, a finished list would get its label back.
  ShowLabel();
  Progress();
  SetBuilding(false);
}

engine::Routine MainQuestLine::ProgressNotInFirstStageRoutine() {
  co_await engine::WaitSeconds(kProgressDelay);
  Progress();
}

void MainQuestLine::Progress() {
  // The stage and the index step together, since a load passes the saved index to Stage::Load as
  // the mark to show.
  if (Stage* stage = StageOfWorldTier()) stage->Progress();
  ++currentQuestIndex;
  StoreQuestIndex();
  PassUnplayableQuests(true);
  if (CurrentQuest()) UpdateMainCharWorldUI();
  // Tested after the skipping, so a list also ends here when its last quests are unplayable. In a
  // list of 3, index 2 becomes 3 and matches the size.
  if (static_cast<size_t>(currentQuestIndex) == currentQuestLine->size()) CompleteCurrentQuestLine();
}

void MainQuestLine::CompleteCurrentQuestLine() {
  HideLabel();
  if (currentQuestLine != &thirdStageQuests) isCurrentStageQuestLineComplete = true;
  // If the landmark was reached earlier, this switches lists and clears the complete flag, so the
  // call after it returns at once.
  CheckNextStageProgress();
  TryAdvanceWorldTier();
}

void MainQuestLine::OnLandMarkLevelReached() {
  isLevelLandmarkReached = true;
  CheckNextStageProgress();
}

// A restaurant bought while the list waits for it moves the world on. One
// bought before its list's turn is played through the stage buttons
// meanwhile, so its fog goes at once: nobody plays a restaurant they paid
// for under a cloud.
void MainQuestLine::OnRestarauntOpened(StageTier) {
  // Goes first: should the list switch during this call, the new stage is already current and the
  // fog pass leaves it to its overlook.
  TryAdvanceWorldTier();
  ClearFogOfOpenRestaurants();
}

// Stages up to the current one have their fog seen to by the load and by the
// overlook of a switch.
void MainQuestLine::ClearFogOfOpenRestaurants() {
  const engine::Handle<Stage>* stages[] = {&secondStage, &thirdStage};
  for (int i = 0; i < 2; ++i) {
    // The array starts at the second stage, so entry 0 is tier 1 and entry 1 is tier 2.
    const StageTier tier = static_cast<StageTier>(i + 1);
    Stage* stage = stages[i]->Get();
    if (stage && tier > GetCurrentStage() && IsRestaurantOpen(tier)) stage->UnlockStage();
  }
}

void MainQuestLine::CheckNextStageProgress() {
  // The two conditions can come in either order; whichever comes last does the switch.
  if (!isCurrentStageQuestLineComplete || !isLevelLandmarkReached) return;
  // Must precede the label update, which reads the quest from the new list.
  CheckCurrentQuestLine();
  ShowLabel();
  UpdateMainCharWorldUI();
  // Both flags are cleared before the event is raised, so a handler that leads back here does not
  // switch again.
  isCurrentStageQuestLineComplete = false;
  isLevelLandmarkReached = false;
  if (MainCharMovement* movement = mainCharMovement.Get()) movement->CheckPos();
  OnStageSwirched().Raise();
  AnalyticsHelper::ProgressToANextStage(WorldTier());
}

// Picks the list by the world tier, so the tier has to have moved on before the call. With the
// tier unchanged, the same list would start again from index 0.
void MainQuestLine::CheckCurrentQuestLine() {
  const StageTier tier = WorldTier();
  if (tier >= StageTier::ItalianRestaurant) {
    currentQuestLine = &thirdStageQuests;
    if (Stage* stage = thirdStage.Get()) stage->OverlookScene();
  } else if (tier == StageTier::AsianRestaurant) {
    currentQuestLine = &secondStageQuests;
    if (Stage* stage = secondStage.Get()) stage->OverlookScene();
  } else {
    currentQuestLine = &firstStageQuests;
  }
  currentQuestIndex = 0;
  StoreQuestIndex();
  PassUnplayableQuests(true);
}

void MainQuestLine::UpdateMainCharWorldUI() {
  QuestWorldUi* label = mainCharWorldUi.Get();
  if (!label) return;
  const Quest* quest = CurrentQuest();
  if (!quest) {
    label->SetQuestUi(nullptr);
    return;
  }
  QuestUiView view{quest->GetCollectedresource(), quest->GetResourceGoal(), {}};
  // A quest without a dish template was reported at load; the label keeps its picture.
  const ResourceTemplatesHolderController* catalogue = ResourceTemplatesHolderController::Registration();
  // The template is checked before GetNededResoutce is dereferenced, as that returns null for a
  // dish without one. The picture then stays empty, while the count is still shown.
  if (catalogue && catalogue->HasTemplate(quest->GetGoal().tier, quest->GetGoal().type))
    view.picture = quest->GetNededResoutce()->GetSprite();
  label->SetQuestUi(view);
}

Stage* MainQuestLine::StageOfWorldTier() const {
  switch (WorldTier()) {
    case StageTier::FastFoodRestaurant: return firstStage.Get();
    case StageTier::AsianRestaurant: return secondStage.Get();
    // Tiers past the third use the third stage too, matching the list chosen in
    // CheckCurrentQuestLine.
    default: return thirdStage.Get();
  }
}

StageTier MainQuestLine::WorldTier() {
  const LevelController* levels = LevelController::Instance();
  return levels ? levels->GetGlobalTier() : StageTier::FastFoodRestaurant;
}

void MainQuestLine::ShowLabel() {
  if (QuestWorldUi* label = mainCharWorldUi.Get()) label->Show();
}

void MainQuestLine::HideLabel() {
  if (QuestWorldUi* label = mainCharWorldUi.Get()) label->Hide();
}

void MainQuestLine::SetBuilding(bool building) {
  if (engine::Animator* anim = animator.Get()) anim->SetBool("isBuilding", building);
}

// Only the index is saved. The list it belongs to is worked out from the world tier on load, so a
// switch of lists must store its 0 as well.
void MainQuestLine::StoreQuestIndex() { SLS::Data().ruleThemAllData.currentQuest.SetValue(currentQuestIndex); }

}  // namespace game
