#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/routines/routine.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"
#include "game/progression/quest.h"

namespace game {

class BaseResource;
class MainCharMovement;
class QuestWorldUi;
class Stage;

// The chain of quests that raises the building of the stage of the world tier.
// Every dish added in play is offered to the current quest; each finished
// quest shows the stage's next look. Dishes it does not count are handed on
// through OnRefuseToTakeResource. Counted dishes stay in the world.
class MainQuestLine : public SceneSingleton<MainQuestLine> {
 public:
  std::vector<Quest> firstStageQuests;
  std::vector<Quest> secondStageQuests;
  std::vector<Quest> thirdStageQuests;
  engine::Handle<Stage> firstStage;
  engine::Handle<Stage> secondStage;
  engine::Handle<Stage> thirdStage;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::ParticleSystem> buildingVfx;
  engine::Handle<QuestWorldUi> mainCharWorldUi;
  engine::Handle<engine::SceneObject> craftPos;
  engine::Handle<MainCharMovement> mainCharMovement;
  // One of the three lists above; the first until the quest line loads.
  std::vector<Quest>* currentQuestLine = &firstStageQuests;
  int32_t currentQuestIndex = 0;
  engine::Event<BaseResource*> OnRefuseToTakeResource;
  static engine::StaticEvent<>& OnStageSwirched();
  bool isCurrentStageQuestLineComplete = false;
  bool isLevelLandmarkReached = false;

  // Grab reaction: the label updates after this, the grab plays after kGrabDelay.
  static constexpr float kLabelUpdateDelay = 0.3f;
  static constexpr float kGrabDelay = 0.8f;
  // Building on the first stage: a pause, the label fades out, the character builds.
  static constexpr float kBuildStartDelay = 1.2f;
  static constexpr float kLabelFadeTime = 0.2f;
  static constexpr float kBuildTime = 3.0f;
  // The other stages show their next look after this pause.
  static constexpr float kProgressDelay = 0.8f;

  template <class V>
  void Reflect(V& v) {
    v("firstStageQuests", firstStageQuests);
    v("secondStageQuests", secondStageQuests);
    v("thirdStageQuests", thirdStageQuests);
    v("firstStage", firstStage);
    v("secondStage", secondStage);
    v("thirdStage", thirdStage);
    v("animator", animator);
    v("buildingVfx", buildingVfx);
    v("mainCharWorldUi", mainCharWorldUi);
    v("craftPos", craftPos);
    v("mainCharMovement", mainCharMovement);
  }

  // The stage whose list is current: 0, 1 or 2.
  StageTier GetCurrentStage() const;
  // The quest being worked on; null when the list is done.
  const Quest* CurrentQuest() const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnResourceAdded(BaseResource* dish);
  void CheckQuestComplition(BaseResource& dish);
  void GrabAnim();
  engine::Routine GrabRoutine();
  engine::Routine UiUpdateRoutine();
  engine::Routine ProgressRoutine();
  engine::Routine ProgressNotInFirstStageRoutine();
  void Progress();
  void CompleteCurrentQuestLine();
  void OnLandMarkLevelReached();
  void OnRestarauntOpened(StageTier tier);
  void ClearFogOfOpenRestaurants();
  void CheckNextStageProgress();
  void CheckCurrentQuestLine();
  void UpdateMainCharWorldUI();

  void Load();
  void LoatWoodStage();
  void LoadFoodStage();
  void LoadMetalStage();

  // Quests that cannot be played (no such dish, nothing to count) count as
  // done, so a designer slip never stops the line.
  void PassUnplayableQuests(bool advanceStage);
  static bool IsPlayable(const Quest& quest);
  void ReportStagesWithoutMarks() const;
  // Done with its list and the next restaurant open: the world moves on.
  void TryAdvanceWorldTier();

  static StageTier WorldTier();
  Stage* StageOfWorldTier() const;
  void ShowLabel();
  void HideLabel();
  void SetBuilding(bool building);
  void StoreQuestIndex();
};

}  // namespace game
