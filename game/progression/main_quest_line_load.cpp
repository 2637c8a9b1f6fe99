// Loading the quest line, checking its designer data and moving the world on.
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"
#include "game/progression/restaurant_open_record.h"
#include "game/progression/stage.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/save/save_load_system.h"

namespace game {

namespace {

// Same order as the list and stage arrays in ReportStagesWithoutMarks, which share one index with
// it.
const char* const kListNames[] = {"first", "second", "third"};

}  // namespace

void MainQuestLine::Load() {
  // Read before a stage loader runs, because skipping quests and choosing the mark both start from
  // this index.
  currentQuestIndex = SLS::Data().ruleThemAllData.currentQuest.Value();
  ReportStagesWithoutMarks();
  const StageTier tier = WorldTier();
  if (tier == StageTier::FastFoodRestaurant) {
    LoatWoodStage();
  } else if (tier == StageTier::AsianRestaurant) {
    LoadFoodStage();
  } else {
    // The world past the third restaurant has no stage of its own: the third stays in front.
    LoadMetalStage();
  }
  if (CurrentQuest()) {
    UpdateMainCharWorldUI();
  } else {
    HideLabel();
  }
  ClearFogOfOpenRestaurants();
  // Comes last because it needs the list pointer and the complete flag that the stage loaders set.
  // This lets a list finished in an earlier session move the world on at start.
  TryAdvanceWorldTier();
}

void MainQuestLine::LoatWoodStage() {
  currentQuestLine = &firstStageQuests;
  // With false, only the index moves; the stage is set once, from the final index. A saved 1 with
  // quest 1 unplayable becomes 2, and Load(2) shows mark 2.
  PassUnplayableQuests(false);
  Stage* stage = firstStage.Get();
  if (CurrentQuest()) {
    if (stage) stage->Load(currentQuestIndex);
    return;
  }
  if (stage) stage->UpgradeToMax();
  // The flag is not saved, so it is rebuilt here from an index that has run off the list.
  isCurrentStageQuestLineComplete = true;
}

void MainQuestLine::LoadFoodStage() {
  currentQuestLine = &secondStageQuests;
  PassUnplayableQuests(false);
  // The saved index belongs to the second list, so the first stage is simply shown finished.
  if (Stage* first = firstStage.Get()) first->UpgradeToMax();
  Stage* stage = secondStage.Get();
  if (CurrentQuest()) {
    if (stage) stage->Load(currentQuestIndex);
  } else {
    if (stage) stage->UpgradeToMax();
    isCurrentStageQuestLineComplete = true;
  }
  // Takes the fog away at once; the overlook is played only when the list switches during play.
  if (stage) stage->UnlockStage();
}

void MainQuestLine::LoadMetalStage() {
  currentQuestLine = &thirdStageQuests;
  PassUnplayableQuests(false);
  if (Stage* first = firstStage.Get()) first->UpgradeToMax();
  if (Stage* second = secondStage.Get()) {
    second->UpgradeToMax();
    second->UnlockStage();
  }
  Stage* stage = thirdStage.Get();
  if (!stage) return;
  // A done third list leaves the complete flag clear: there is no stage after it.
  if (CurrentQuest()) {
    stage->Load(currentQuestIndex);
  } else {
    stage->UpgradeToMax();
  }
  stage->UnlockStage();
}

bool MainQuestLine::IsPlayable(const Quest& quest) {
  const QuestGoal& goal = quest.GetGoal();
  const int type = static_cast<int>(goal.type);
  const int tier = static_cast<int>(goal.tier);
  if (goal.quantityOfResourcesNeded <= 0) return false;
  // The casted values are range-checked before the catalogue is asked, since designer data may
  // hold numbers outside the enums.
  if (type < 0 || type >= ResourceTypeCount || tier < 0 || tier >= ResourceTierCount) return false;
  // Without a catalogue (a bare test scene) every named dish is taken as real.
  const ResourceTemplatesHolderController* catalogue = ResourceTemplatesHolderController::Registration();
  return !catalogue || catalogue->HasTemplate(goal.tier, goal.type);
}

// Stops at the first playable quest or at the end of the list. From index 1 with quests 1 and 2
// unplayable it stops at 3, having stepped the stage twice if advanceStage is true.
void MainQuestLine::PassUnplayableQuests(bool advanceStage) {
  while (const Quest* quest = CurrentQuest()) {
    if (IsPlayable(*quest)) return;
    if (advanceStage) {
      if (Stage* stage = StageOfWorldTier()) stage->Progress();
    }
    ++currentQuestIndex;
    // On load the skip is not stored; it is worked out again from the saved index each time.
    if (advanceStage) StoreQuestIndex();
  }
}

// Only reports: it checks all three lists whatever the current tier, and changes neither index nor
// stage. Quest numbers in the messages count from 0.
void MainQuestLine::ReportStagesWithoutMarks() const {
  const std::vector<Quest>* lists[] = {&firstStageQuests, &secondStageQuests, &thirdStageQuests};
  const engine::Handle<Stage>* stages[] = {&firstStage, &secondStage, &thirdStage};
  for (size_t s = 0; s < 3; ++s) {
    const std::string list = kListNames[s];
    const Stage* stage = stages[s]->Get();
    if (!stage) {
      engine::Log::Warning("QUESTS: the " + list + " stage is not set; its building will not show progress", Name());
    } else if (stage->visuals.empty()) {
      engine::Log::Warning("QUESTS: stage '" + stage->Object().Name() + "' has no marks; its building will not change",
                           Name());
    }
    // Runs even when the stage is missing, so one warning does not hide the others.
    for (size_t q = 0; q < lists[s]->size(); ++q) {
      const QuestGoal& goal = (*lists[s])[q].GetGoal();
      if (IsPlayable((*lists[s])[q])) continue;
      engine::Log::Warning("QUESTS: quest " + std::to_string(q) + " of the " + list + " stage asks for " +
                               std::to_string(goal.quantityOfResourcesNeded) + " of dish type " +
                               std::to_string(static_cast<int>(goal.type)) + " tier " +
                               std::to_string(static_cast<int>(goal.tier)) +
                               ", which cannot be played; it counts as done when reached",
                           Name());
    }
  }
}

void MainQuestLine::TryAdvanceWorldTier() {
  // With the landmark flag also set, the step belongs to CheckNextStageProgress, not to this
  // method.
  if (!isCurrentStageQuestLineComplete || isLevelLandmarkReached) return;
  const StageTier current = GetCurrentStage();
  // A world tier that differs from the list's means the world has already moved, so it is not
  // advanced twice. The third stage has no next one.
  if (current != WorldTier() || current >= StageTier::ItalianRestaurant) return;
  const StageTier next = static_cast<StageTier>(static_cast<int>(current) + 1);
  if (!IsRestaurantOpen(next)) return;
  // With list and world at tier 0 and restaurant 1 open, this asks for tier 1. The list itself
  // stays until CheckNextStageProgress switches it.
  if (LevelController* levels = LevelController::Instance()) levels->AdvanceWorldTier(next);
}

}  // namespace game
