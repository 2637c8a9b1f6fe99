/*
 * Builds a small quest world in code for the quest line and character tests: three stages, a
 * label, an animated character and the controllers the line depends on. Build makes a new host
 * from a save document, wires the parts together and runs one frame; a test then offers dishes,
 * opens restaurants and lets time pass. What comes back is read from the live objects, from the
 * list of refused dishes and from the count of stage switches. Build may be called again in one
 * test to act as a reload.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_char_movement.h"
#include "game/progression/main_quest_line.h"
#include "game/progression/quest_world_ui.h"
#include "game/progression/stage.h"
#include "game/resources/dish_classes.h"
#include "game/resources/resource_controller.h"
#include "game/restaurants/restaraunt_data.h"

// The quest line with its three stages, label and the controllers it asks,
// built in code. Dishes are offered by raising the registry's event, as a
// dish landing in play does.
class QuestLineTest : public GameTest {
 protected:
  using Quests = std::vector<game::Quest>;

  // Nothing is collected yet, and the count is passed on unchecked, so a test can ask for 0 or -2
  // to make a quest that cannot be played.
  static game::Quest Wants(int count, game::ResourceType type = game::ResourceType::Burger,
                           game::ResourceTier tier = game::ResourceTier::First) {
    return game::Quest(game::QuestGoal(type, tier, count, 0));
  }

  // A new host on `document` whose quest line has the given lists and marks
  // per stage; starts it (one frame).
  void Build(const std::string& document, const Quests lists[3], const int marks[3] = kThreeMarks) {
    host.reset();  // one host at a time: a rebuild tears the old world down first
    // Cleared along with the host: the refused list holds pointers to dishes of the old one.
    refused.clear();
    switches = 0;
    StartHost(document);
    AddSaveStore(0);
    levels = host->CreateObject("Levels")->AddComponent<game::LevelController>();
    levels->Init();
    position = host->CreateObject("PlayerPosition")->AddComponent<game::PlayerPosition>();
    // The player starts out looking at the stage of the saved world tier, because dishes offered
    // with another stage in view are refused. Init runs first so that the tier is there to read.
    position->localTier = levels->GetGlobalTier();
    registry = host->CreateObject("Resources")->AddComponent<game::ResourceController>();
    // Comes before the movement, which is added to the animator's own object.
    animator = MakeCharacter();
    engine::SceneObject* o = host->CreateObject("MainQuestLine");
    // The quest line reads its designer values on its first frame.
    line = o->AddComponent<game::MainQuestLine>();
    line->firstStageQuests = lists[0];
    line->secondStageQuests = lists[1];
    line->thirdStageQuests = lists[2];
    line->firstStage = stages[0] = MakeStage("FastFoodStage", marks[0]);
    line->secondStage = stages[1] = MakeStage("AsianStage", marks[1]);
    line->thirdStage = stages[2] = MakeStage("ItalianStage", marks[2]);
    line->mainCharWorldUi = label = MakeLabel();
    line->animator = animator;
    line->mainCharMovement = movement = MakeMovement();
    line->OnRefuseToTakeResource.Subscribe([this](game::BaseResource* dish) { refused.push_back(dish); });
    game::MainQuestLine::OnStageSwirched().Subscribe([this] { ++switches; });
    // Has to stay last: the lists, stages, label and subscriptions above must be in place when the
    // line starts on this frame.
    Frames(1);
  }

  void TearDown() override {
    // The error code overload keeps a failed removal from throwing, so leftover temporary files do
    // not fail a test.
    std::error_code ignored;
    if (!contentDir.empty()) std::filesystem::remove_all(contentDir, ignored);
  }

  // The character's machine: a grab on the trigger, building and walking on their bools.
  engine::Animator* MakeCharacter() {
    // The files are written once per test and used again by later builds. The process id in the
    // folder name keeps test processes running side by side apart.
    if (contentDir.empty()) {
      contentDir = std::filesystem::temp_directory_path() / ("mergerow-quests-" + std::to_string(::getpid()));
      std::filesystem::create_directories(contentDir);
      std::ofstream(contentDir / "grab.json") << R"({"length": 0.5, "curves": []})";
      // A grab can start from any state, but building and walking are entered only from idle. A
      // flag raised during a grab therefore takes effect only once the 0.5 s clip is over.
      std::ofstream(contentDir / "character.json") << R"({
        "parameters": [{"name": "isGrabbin", "type": "trigger"}, {"name": "isBuilding", "type": "bool"},
                       {"name": "isWalking", "type": "bool"}],
        "defaultState": "idle",
        "states": [{"name": "idle"}, {"name": "grab", "clip": "grab.json", "loop": false}, {"name": "build"},
                   {"name": "walk"}],
        "transitions": [
          {"from": "any", "to": "grab", "blend": 0, "conditions": [{"parameter": "isGrabbin", "mode": "trigger"}]},
          {"from": "grab", "to": "idle", "blend": 0, "exitTime": 1},
          {"from": "idle", "to": "build", "blend": 0, "conditions": [{"parameter": "isBuilding", "mode": "true"}]},
          {"from": "build", "to": "idle", "blend": 0, "conditions": [{"parameter": "isBuilding", "mode": "false"}]},
          {"from": "idle", "to": "walk", "blend": 0, "conditions": [{"parameter": "isWalking", "mode": "true"}]},
          {"from": "walk", "to": "idle", "blend": 0, "conditions": [{"parameter": "isWalking", "mode": "false"}]}]})";
    }
    // Set on every build, even when the files exist already, because each build has a new host.
    host->Scenes().SetContentRoot(contentDir);
    auto* rig = host->CreateObject("MainCharacter")->AddComponent<engine::Animator>();
    rig->controller = "character.json";
    return rig;
  }
  // Stage places along z, each facing the street (-x).
  game::MainCharMovement* MakeMovement() {
    auto* walker = animator->Object().AddComponent<game::MainCharMovement>();
    engine::SceneObject* places[3];
    for (int i = 0; i < 3; ++i) {
      places[i] = host->CreateObject("StagePlace" + std::to_string(i));
      // Place 2 is at z 40, for example. The point looked at has the same z and lies 12 units
      // towards -x, so the facing comes out as (-1, 0, 0).
      places[i]->GetTransform().SetPosition({2, 0, 20.0f * i});
      places[i]->GetTransform().LookAt({-10, 0, 20.0f * i});
    }
    walker->firstStagePos = places[0];
    walker->secondStagePos = places[1];
    walker->thirdStagePos = places[2];
    walker->mainCharAnimator = animator;
    // The model is a child of the moving object, so position is read from the character and facing
    // from the model.
    engine::SceneObject* model = host->CreateObject("Model");
    model->GetTransform().SetParent(&animator->Object().GetTransform(), false);
    walker->mainCharModelTransform = model;
    return walker;
  }
  glm::vec3 CharacterAt() const { return animator->Object().GetTransform().Position(); }
  glm::vec3 Facing() const { return movement->mainCharModelTransform->GetTransform().Forward(); }

  // Frames until `seconds` have passed, counting the grabs the character starts.
  int GrabsWithin(double seconds) {
    int grabs = 0;
    // Rounds to whole frames of 1/64 s: 0.78 * 64 + 0.5 is 50.42, which gives 50 frames.
    for (int f = static_cast<int>(seconds * 64 + 0.5); f > 0; --f) {
      const bool wasGrabbing = animator->CurrentState() == "grab";
      Frames(1);
      // Counts entries into the state, not frames spent in it. A trigger that arrives while a grab
      // is still running adds nothing.
      if (!wasGrabbing && animator->CurrentState() == "grab") ++grabs;
    }
    return grabs;
  }

  // With 0 marks the list of visuals stays empty, a case one of the tests relies on. The stage
  // starts with its fog on and its overlook camera off.
  game::Stage* MakeStage(const std::string& name, int marks) {
    engine::SceneObject* root = host->CreateObject(name);
    auto* stage = root->AddComponent<game::Stage>();
    for (int i = 0; i < marks; ++i) {
      engine::SceneObject* look = host->CreateObject(name + " mark " + std::to_string(i));
      look->GetTransform().SetParent(&root->GetTransform(), false);
      look->SetActive(i == 0);  // a building site until its quests are done
      stage->visuals.emplace_back(look->AddComponent<game::StageProgressMark>());
    }
    engine::SceneObject* fog = host->CreateObject(name + " fog");
    stage->fog = fog;
    engine::SceneObject* cam = host->CreateObject(name + " overlook");
    cam->SetActive(false);
    stage->overlookCam = cam;
    return stage;
  }

  game::QuestWorldUi* MakeLabel() {
    engine::SceneObject* o = host->CreateObject("QuestLabel");
    auto* ui = o->AddComponent<game::QuestWorldUi>();
    ui->text = o->AddComponent<engine::ui::Text>();
    ui->thisUi = o->AddComponent<engine::ui::CanvasGroup>();
    ui->questImage = o->AddComponent<engine::ui::Image>();
    return ui;
  }

  // A dish of the fast-food stage unless told, offered as if it had just landed.
  game::BaseResource* Offer(game::ResourceType type = game::ResourceType::Burger,
                            game::ResourceTier tier = game::ResourceTier::First) {
    // The class is only a carrier; type and tier are what a quest looks at.
    auto* dish = host->CreateObject("dish")->AddComponent<game::FoodTier1>();
    dish->type = type;
    dish->tier = tier;
    // Listeners run inside this call, so a test can check the count or the refused list right
    // after it, without a frame. The returned pointer is for comparing with that list.
    registry->OnResourceAdded.Raise(dish);
    return dish;
  }
  void OfferMany(int n) {
    for (int i = 0; i < n; ++i) Offer();
  }

  // Reads the save data in memory. Tests that care about what was written look at the stored text
  // instead.
  int StoredQuest() const { return game::SLS::Data().ruleThemAllData.currentQuest.Value(); }
  std::string LabelText() const { return label->text->text; }
  float LabelAlpha() const { return label->thisUi->alpha; }
  const game::Quest* Current() const { return line->CurrentQuest(); }
  void OpenRestaurant(game::StageTier tier) {
    // The record comes before the event, so a listener that looks up the restaurant finds it open.
    SaveOpenRecord(tier);
    game::RestarauntData::OnAnyRestarauntOpened().Raise(tier);
  }
  void SaveOpenRecord(game::StageTier tier) {
    auto record = std::make_shared<game::RestarauntSave>();
    record->Tier = tier;
    record->IsOpen = true;
    // Adds a record on every call without looking for an older one, so a test opens each tier
    // once.
    game::SLS::Data().SaveRestarauntData.saveData.push_back(record);
    game::SLS::Save();  // as a purchase does, before it tells the world
  }

  static constexpr int kThreeMarks[3] = {3, 3, 3};
  // From the label's fade to the end of building on the first stage, with a frame to spare.
  static constexpr double kFirstStageBuild = 1.2 + 0.2 + 3.0 + 0.05;

  // Empty until the first character is made; that also tells MakeCharacter whether the files still
  // have to be written.
  std::filesystem::path contentDir;
  // This and the pointers below refer to objects owned by the current host. Build replaces them,
  // so a copy kept from before a rebuild must not be used.
  engine::Animator* animator = nullptr;
  game::MainCharMovement* movement = nullptr;
  game::LevelController* levels = nullptr;
  game::PlayerPosition* position = nullptr;
  game::ResourceController* registry = nullptr;
  game::MainQuestLine* line = nullptr;
  game::Stage* stages[3] = {};
  game::QuestWorldUi* label = nullptr;
  std::vector<game::BaseResource*> refused;
  int switches = 0;
};
