#pragma once
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"
#include "game/progression/quest_world_ui.h"
#include "game/progression/stage.h"
#include "game/resources/dish_classes.h"
#include "game/resources/resource_controller.h"

// The quest line with its three stages, label and the controllers it asks,
// built in code. Dishes are offered by raising the registry's event, as a
// dish landing in play does.
class QuestLineTest : public GameTest {
 protected:
  using Quests = std::vector<game::Quest>;

  static game::Quest Wants(int count, game::ResourceType type = game::ResourceType::Burger,
                           game::ResourceTier tier = game::ResourceTier::First) {
    return game::Quest(game::QuestGoal(type, tier, count, 0));
  }

  // A new host on `document` whose quest line has the given lists and marks
  // per stage; starts it (one frame).
  void Build(const std::string& document, const Quests lists[3], const int marks[3] = kThreeMarks) {
    host.reset();  // one host at a time: a rebuild tears the old world down first
    refused.clear();
    switches = 0;
    StartHost(document);
    AddSaveStore(0);
    levels = host->CreateObject("Levels")->AddComponent<game::LevelController>();
    levels->Init();
    position = host->CreateObject("PlayerPosition")->AddComponent<game::PlayerPosition>();
    position->localTier = levels->GetGlobalTier();
    registry = host->CreateObject("Resources")->AddComponent<game::ResourceController>();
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
    line->OnRefuseToTakeResource.Subscribe([this](game::BaseResource* dish) { refused.push_back(dish); });
    game::MainQuestLine::OnStageSwirched().Subscribe([this] { ++switches; });
    Frames(1);
  }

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
    auto* dish = host->CreateObject("dish")->AddComponent<game::FoodTier1>();
    dish->type = type;
    dish->tier = tier;
    registry->OnResourceAdded.Raise(dish);
    return dish;
  }
  void OfferMany(int n) {
    for (int i = 0; i < n; ++i) Offer();
  }

  int StoredQuest() const { return game::SLS::Data().ruleThemAllData.currentQuest.Value(); }
  std::string LabelText() const { return label->text->text; }
  float LabelAlpha() const { return label->thisUi->alpha; }
  const game::Quest* Current() const { return line->CurrentQuest(); }
  void OpenRestaurant(game::StageTier tier) {
    auto record = std::make_shared<game::RestarauntSave>();
    record->Tier = tier;
    record->IsOpen = true;
    game::SLS::Data().SaveRestarauntData.saveData.push_back(record);
  }

  static constexpr int kThreeMarks[3] = {3, 3, 3};
  // From the label's fade to the end of building on the first stage, with a frame to spare.
  static constexpr double kFirstStageBuild = 1.2 + 0.2 + 3.0 + 0.05;

  game::LevelController* levels = nullptr;
  game::PlayerPosition* position = nullptr;
  game::ResourceController* registry = nullptr;
  game::MainQuestLine* line = nullptr;
  game::Stage* stages[3] = {};
  game::QuestWorldUi* label = nullptr;
  std::vector<game::BaseResource*> refused;
  int switches = 0;
};
