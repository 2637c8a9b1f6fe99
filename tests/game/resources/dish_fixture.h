/*
 * Builds in code the scene that dish tests run in: a floor, the controllers, and a pooled burger
 * template for each tier. Tests derive from the fixture, and an override of SetUp has to run this
 * one first, since the helpers use the pointers it fills. A template is looked up in the catalogue
 * and copied out of its pool; Lay registers the copy as lying, while SendOnto starts it towards a
 * board. Hold then drives a dish frame by frame, and Coins and FirstStage read the outcome.
 */
#pragma once
#include <map>
#include <utility>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pool_manager.h"
#include "game/economy/coin_ui.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/resources/base_resource.h"
#include "game/resources/dish_classes.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/resources_world_ui.h"
#include "game/resources/stage_grid.h"
#include "game/resources/target_sctipt.h"

// A floor, the dish controllers and pooled burger templates of every tier
// (three equal dishes merge), built in code so each test shows its numbers.
class DishTest : public GameTest {
 protected:
  // The floor is put on layer 9, so dishes and floor can be told apart by layer.
  static constexpr int kDishLayer = 8;

  void SetUp() override {
    StartHost();
    AddSaveStore(1);
    MakeFloor();
    pools = Controller<game::PoolManager>("Pools");
    catalogue = Controller<game::ResourceTemplatesHolderController>("Catalogue");
    controller = Controller<game::ResourceController>("Resources");
    target = Controller<game::TargetSctipt>("Target");
    position = Controller<game::PlayerPosition>("PlayerPosition");
    levels = Controller<game::LevelController>("Levels");
    levels->Init();
    wallet = Controller<game::CoinUi>("Wallet");
    // Has to come after the catalogue and the pools exist, because AddTemplate writes to both.
    // Prices rise by 20 a tier: 25, 45, 65, 85, 105.
    for (int t = 0; t < game::ResourceTierCount; ++t) {
      AddTemplate(static_cast<game::ResourceTier>(t), game::ResourceType::Burger, 25 + 20 * t);
    }
    Frames(1);
  }

  template <class T>
  T* Controller(const char* name) {
    return host->CreateObject(name)->AddComponent<T>();
  }

  void MakeFloor() {
    engine::SceneObject* floor = host->CreateObject("Floor");
    floor->SetLayer(9);
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0. A dish with its 0.4 sphere
    // then rests at y = 0.4, the height at which tests lay dishes.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  }

  // The catalogue returns the first match, so a second template of the same tier and type is
  // listed but not found by Template; use the returned pointer to reach it.
  game::BaseResource* AddTemplate(game::ResourceTier tier, game::ResourceType type, int price,
                                  game::StageTier stage = game::StageTier::FastFoodRestaurant) {
    engine::SceneObject* root = host->CreateObject("Dish");
    // The template itself stays out of play; tests put copies from its pool into the scene.
    root->SetActive(false);
    root->SetLayer(kDishLayer);
    // One class serves every tier here, because the tier is a field set below and not tied to the
    // class.
    auto* dish = root->AddComponent<game::FoodTier1>();
    dish->tier = tier;
    dish->type = type;
    dish->tierRestaraunt = stage;
    dish->price = price;
    // Counts the further dishes needed, so 2 means three in all. The fifth tier is the top one and
    // takes 0.
    dish->resourcesNededToFullMerge = tier == game::ResourceTier::Fifth ? 0 : 2;
    auto* body = root->AddComponent<engine::Rigidbody>();
    // With rotation about x and z frozen the sphere cannot roll away, yet the dish can still turn
    // about y.
    body->SetFreezeRotationX(true);
    body->SetFreezeRotationZ(true);
    root->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    engine::SceneObject* visuals = host->CreateObject("Visuals");
    visuals->GetTransform().SetParent(&root->GetTransform(), false);
    dish->visuals = visuals;
    dish->resourceRenderer = visuals->AddComponent<engine::MeshRenderer>();
    dish->resourceRigidbody = body;
    catalogue->resources.emplace_back(dish);
    // Done last, when the template has its fields and components.
    pools->CreatePool(*root, 4);
    return dish;
  }

  // The merge-count label every registered dish gets.
  void UseLabels() {
    engine::SceneObject* root = host->CreateObject("Label");
    root->SetActive(false);
    auto* label = root->AddComponent<game::ResourcesWorldUi>();
    auto child = [&](const char* name) {
      engine::SceneObject* o = host->CreateObject(name);
      o->GetTransform().SetParent(&root->GetTransform(), false);
      return o;
    };
    engine::SceneObject* info = child("Info");
    label->detailedInfo = info->AddComponent<engine::ui::CanvasGroup>();
    label->text = info->AddComponent<engine::ui::Text>();
    engine::SceneObject* bar = child("Bar");
    label->bar = bar->AddComponent<engine::ui::CanvasGroup>();
    label->barImage = bar->AddComponent<engine::ui::Image>();
    controller->resourcesWorldUiObl = label;
  }
  // The label bound to a dish, or null.
  game::ResourcesWorldUi* LabelOf(const game::BaseResource& dish) const {
    for (game::ResourcesWorldUi* label : host->FindObjectsOfType<game::ResourcesWorldUi>()) {
      if (label->bindedResource.Get() == &dish) return label;
    }
    return nullptr;
  }
  std::string LabelText(const game::BaseResource& dish) const {
    game::ResourcesWorldUi* label = LabelOf(dish);
    // The placeholder lets a test compare text without checking for a missing label first.
    return label ? label->text->text : "<no label>";
  }

  // A 3 × 2 board of 1.5 cells from (0, 0, -2), the fast-food stage's.
  game::StageGrid* AddBoard() {
    engine::SceneObject* o = host->CreateObject("Grid");
    o->GetTransform().SetPosition({0, 0, -2});
    auto* board = o->AddComponent<game::StageGrid>();
    board->width = 3;
    board->length = 2;
    board->sizeOfACell = 1.5f;
    position->woodMergeGrid = board;
    return board;
  }
  // A first-tier dish from the pool jumping to a free cell, as a crate sends it.
  game::BaseResource* SendOnto(game::StageGrid& board, game::ResourceType type = game::ResourceType::Burger) {
    game::BaseResource* dish =
        pools->ReuseObject(*Template(game::ResourceTier::First, type), {-6, 1, 0}, glm::quat(1, 0, 0, 0));
    // Null means the dish found no cell to jump to; the copy has already left its pool by then.
    return dish->MoveToFreeCellOnGrid(board) ? dish : nullptr;
  }

  // Null when nothing matches. SendOnto and Lay dereference the result, so the tier and type must
  // have been added before.
  game::BaseResource* Template(game::ResourceTier tier, game::ResourceType type = game::ResourceType::Burger) {
    return catalogue->GetConcreteResoure(tier, type);
  }

  // A dish out of the pool, lying and registered as after a landing.
  game::BaseResource* Lay(glm::vec3 at, game::ResourceTier tier = game::ResourceTier::First, int extraUnits = 0,
                          game::ResourceType type = game::ResourceType::Burger) {
    // Skips the jump: the copy is loaded, given its units and then registered, in that order.
    // Extra units come on top of the dish itself, so 2 makes a dish of three units.
    game::BaseResource* dish = pools->ReuseObject(*Template(tier, type), at, glm::quat(1, 0, 0, 0));
    dish->LoadResourceOnStart();
    dish->SetAlreadyResource(extraUnits);
    controller->AddResourceOnConcreteStageGrid(*dish, dish->TierRestaraunt(), false);
    return dish;
  }

  // Holds the dish as the player controls do: Interact every frame while it may be held.
  void Hold(game::BaseResource& dish, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Asked again before each frame, as a dish may stop being interactable midway. The frames
      // still run then, so the same time passes either way.
      if (dish.CanBeInteracted()) dish.Interact();
      Frames(1);
    }
  }

  const game::ResourceController::List& FirstStage() const { return controller->resourcesOnFirstStage; }
  int Coins() const { return game::SLS::Data().Game.Coins.Value(); }

  // SetUp fills these with components on objects that host creates; the fixture does not delete
  // them.
  game::PoolManager* pools = nullptr;
  game::ResourceTemplatesHolderController* catalogue = nullptr;
  game::ResourceController* controller = nullptr;
  game::TargetSctipt* target = nullptr;
  game::PlayerPosition* position = nullptr;
  game::LevelController* levels = nullptr;
  game::CoinUi* wallet = nullptr;
};
