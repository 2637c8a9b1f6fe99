/*
 * Builds a complete small level for crate tests and offers helpers that act as the player would.
 * Build creates a new host and adds the parts in order of need: pools and dishes first, then the
 * catalogue that looks the dishes up, then the platform with its slots and button. BuildAndSetUp
 * also runs a frame and calls Setup. Tests then press the button, set coins and count slots or
 * objects, and can rebuild the world from the stored document to check what survives a restart.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/pool_manager.h"
#include "game/crates/crate.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crate_platform_slot.h"
#include "game/crates/crates_template_holder.h"
#include "game/economy/coin_ui.h"
#include "game/economy/particles_controller.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/resources/dish_classes.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/stage_grid.h"
#include "game/ui/menu_ui.h"
#include "game/ui/out_of_space_ui.h"

// A fast-food level in code: pooled burger dishes of every tier, burger crate
// templates of tiers First to Fourth (three dishes each), a 3 × 2 merge
// grid (one dish per cell), the two messages, and a platform of three slots with one burger
// button. Price table per tier: 20, 60, 200, 700 coins, 5 purchases a tier.
class CrateWorld : public GameTest {
 protected:
  // Indexed by the numeric value of the tier, so First costs 20 and Fourth 700. The table has no
  // price for a fifth tier, which exists for dishes but not for crates.
  static constexpr int kPrices[4] = {20, 60, 200, 700};
  static constexpr int kCountToLevel = 5;

  // A new host reading `document`; the platform is left for Setup().
  void Build(const std::string& document = "") {
    host.reset();  // one host at a time: a rebuild tears the old world down first
    // These pointers belong to the host just torn down, and MakePlatform appends to the list.
    // Without the clear, a second Build would leave six entries, the first three dangling.
    slots.clear();
    StartHost(document);
    AddSaveStore(1);  // the main scene's save window
    pools = Make<game::PoolManager>("Pools");
    dishes = Make<game::ResourceTemplatesHolderController>("Dishes");
    resources = Make<game::ResourceController>("Resources");
    view = Make<game::PlayerPosition>("PlayerPosition");
    levels = Make<game::LevelController>("Levels");
    levels->Init();
    wallet = Make<game::CoinUi>("Wallet");
    // Needs the view created above, because the grid is stored in it.
    MakeGrid();
    MakeMenu();
    MakeEffects();
    // Dishes of all tiers must exist before the catalogue is made, since it asks the dish holder
    // for them. AddDish in turn needs both the dish holder and the pools.
    for (int t = 0; t < game::ResourceTierCount; ++t) AddDish(static_cast<game::ResourceTier>(t));
    MakeCatalogue();
    MakePlatform();
  }

  // Builds and sets the platform up, as the level preparation does on its first frame.
  void BuildAndSetUp(const std::string& document = "") {
    Build(document);
    Frames(1);
    platform->Setup();
  }

  // The stored document once the save window has closed, for a rebuild.
  std::string StoredAfterWindow() {
    // Slightly longer than the 1 s save window from Build, so a change still waiting in the window
    // has been written when the text is read.
    Seconds(1.1);
    return Stored();
  }

  // The raw pointer refers to a component of the current host, so it is valid until the next Build
  // at most.
  template <class T>
  T* Make(const char* name) {
    return host->CreateObject(name)->AddComponent<T>();
  }

  void MakeGrid() {
    auto* grid = host->CreateObject("Grid");
    grid->GetTransform().SetPosition({2, 0, 3});
    auto* stageGrid = grid->AddComponent<game::StageGrid>();
    // Three by two cells with one dish in each: room for six dishes, or two full crates of three.
    stageGrid->width = 3;
    stageGrid->length = 2;
    view->woodMergeGrid = stageGrid;
  }

  game::OutOfSpaceUI* MakeMessage(const char* name) {
    auto* o = host->CreateObject(name);
    auto* group = o->AddComponent<engine::ui::CanvasGroup>();
    // The message starts invisible, so a test can tell from the alpha whether it was shown.
    group->alpha = 0;
    auto* message = o->AddComponent<game::OutOfSpaceUI>();
    message->outOfSpaceui = group;
    return message;
  }

  void MakeMenu() {
    menu = Make<game::MenuUI>("Menu");
    outOfSpace = MakeMessage("OutOfSpace");
    noMoney = MakeMessage("NoMoney");
    menu->outOfSpaceUI = outOfSpace;
    menu->noMoneyText = noMoney;
  }

  // Puts the object in the asset scene, as a template and not as part of the level. Count leaves
  // such objects out.
  engine::SceneObject* Asset(const char* name) { return host->CreateObject(name, host->Scenes().AssetScene()); }

  void MakeEffects() {
    auto* effects = Make<game::ParticlesController>("Effects");
    effects->spawnCrateVfx = Asset("SpawnCrateVfx");
    effects->goldCoins = Asset("GoldCoins");
  }

  void AddDish(game::ResourceTier tier) {
    engine::SceneObject* root = host->CreateObject("Burger");
    // Made inactive before any component is added, so the template itself never takes part in the
    // level; its pooled copies do.
    root->SetActive(false);
    auto* dish = root->AddComponent<game::FoodTier1>();
    dish->tier = tier;
    dish->type = game::ResourceType::Burger;
    dish->resourcesNededToFullMerge = 2;
    dish->resourceRigidbody = root->AddComponent<engine::Rigidbody>();
    root->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    engine::SceneObject* visuals = host->CreateObject("Visuals");
    visuals->GetTransform().SetParent(&root->GetTransform(), false);
    dish->visuals = visuals;
    dish->resourceRenderer = visuals->AddComponent<engine::MeshRenderer>();
    // The holder needs the finished dish, and the pool copies the template as it is at this point,
    // so both come after all the fields are set.
    dishes->resources.emplace_back(dish);
    pools->CreatePool(*root, 4);
  }

  // The number of dishes in a crate lies between the two counts; passing the same number twice
  // fixes it.
  game::Crate* AddCrateTemplate(game::ResourceTier tier, int minCount, int maxCount) {
    auto* crate = Asset("BurgerCrate")->AddComponent<game::Crate>();
    crate->type = game::ResourceType::Burger;
    crate->tier = tier;
    crate->minAmountOfRecources = minCount;
    crate->maxAmountOfRecources = maxCount;
    return crate;
  }

  // Orders: steps of tiers Second to Fifth at 40, 30, 20, 10 per cent.
  void MakeCatalogue() {
    catalogue = Make<game::CratesTemplateHolder>("Crates");
    game::Food burger;
    burger.TypeResource = game::ResourceType::Burger;
    // Entry t - 1 belongs to tier t, so Second gets 40 and Fifth gets 10, and together they make
    // 100. The loop below starts at 1 because First has no step.
    const int percents[] = {40, 30, 20, 10};
    for (int t = 1; t < game::ResourceTierCount; ++t)
      burger.ResourceFoodStep.push_back({dishes->GetConcreteResoure(t, game::ResourceType::Burger), percents[t - 1]});
    // Crates stop at Fourth while the dish steps go on to Fifth. Both counts are 3, so a crate's
    // content does not depend on chance.
    for (int t = 0; t < 4; ++t)
      burger.FoodCrates.emplace_back(AddCrateTemplate(static_cast<game::ResourceTier>(t), 3, 3));
    game::Restaraunt fastFood;
    fastFood.TierRestaraunt = game::StageTier::FastFoodRestaurant;
    // push_back stores a copy, so the food must be complete before this line, and the restaurant
    // before the one after it. Later changes have to go through Burgers, which returns the stored
    // entry.
    fastFood.FoodList.push_back(burger);
    catalogue->restaraunt.push_back(fastFood);
  }

  engine::ui::Text* Label(engine::SceneObject* parent, const char* name) {
    auto* o = host->CreateObject(name);
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* text = o->AddComponent<engine::ui::Text>();
    // A marker text: if a label still shows it, the game code has not written to that label.
    text->text = "designer";
    return text;
  }

  void MakePlatform() {
    auto* root = host->CreateObject("CratePlatform");
    root->GetTransform().SetPosition({4, 0, -5});
    for (int i = 0; i < 3; ++i) {
      auto* slot = host->CreateObject("Slot");
      slot->GetTransform().SetParent(&root->GetTransform(), false);
      // The slots stand at local z of -1.5, 0 and 1.5. With the root at z = -5 that puts them at
      // -6.5, -5 and -3.5 in the world, in the same order as in the slots list.
      slot->GetTransform().SetLocalPosition({0, 0.2f, -1.5f + 1.5f * static_cast<float>(i)});
      slots.push_back(slot->AddComponent<game::CratePlatformSlot>());
    }
    auto* buttonObject = host->CreateObject("BurgerButton");
    buttonObject->GetTransform().SetParent(&root->GetTransform(), false);
    buttonObject->GetTransform().SetLocalPosition({1.5f, 0.3f, 0});
    button = buttonObject->AddComponent<game::CrateButton>();
    auto* container = host->CreateObject("Container");
    container->GetTransform().SetParent(&buttonObject->GetTransform(), false);
    button->buttonContainer = container;
    button->price = Label(container, "Price");
    button->lvl = Label(container, "Lvl");
    button->count = Label(container, "Count");
    platform = root->AddComponent<game::CratePlatform>();
    for (auto* slot : slots) platform->slots.emplace_back(slot);
    // One row for the single button: its resource type, four tiers with their count and price, and
    // the button itself. It is filled completely before it is added to the platform.
    game::CratePlatform::ButtonPropety entry;
    entry.Types->TypeRes = game::ResourceType::Burger;
    for (int t = 0; t < 4; ++t)
      entry.CountToUpLevel.push_back({static_cast<game::ResourceTier>(t), kCountToLevel, kPrices[t]});
    entry.Button = button;
    platform->buttons.push_back(entry);
  }

  // The finger on a button or crate, as the player controls hold it; a
  // crate that leaves under the finger is simply no longer held.
  template <class T>
  void Hold(T& target, int frames) {
    // A plain reference would dangle if the target were destroyed while held. The handle reads
    // empty then, and the remaining frames still pass without a call.
    engine::Handle<T> held(&target);
    for (int i = 0; i < frames; ++i) {
      // The handle is tested before it is used, and anew on each frame, since the frame before may
      // have removed the target or made it refuse input.
      if (held && held->CanBeInteracted()) held->Interact();
      Frames(1);
    }
  }
  // One press and release, then frames enough for the button to accept the next.
  void Buy(int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Does not ask CanBeInteracted first, so a press the button should refuse, for want of coins
      // or a free slot, reaches it too.
      button->Interact();
      Seconds(0.2);
    }
  }

  // Goes through the save document like a change made by the game, so it also asks for a save and
  // may open a window.
  void SetCoins(int coins) { game::SLS::Data().Game.Coins.SetValue(coins); }
  int Coins() const { return game::SLS::Data().Game.Coins.Value(); }
  int CratesPlaced() const {
    int n = 0;
    for (auto* slot : slots) n += slot->GetIsEmpty() ? 0 : 1;
    return n;
  }
  // Compares exact names and does not look at whether an object is active. The dish templates are
  // all called Burger and are not assets, so they are part of that count.
  int Count(const char* objectName) const {
    int n = 0;
    for (const auto& o : host->Objects()) n += !o->IsAsset() && o->Name() == objectName ? 1 : 0;
    return n;
  }
  // A reference into the catalogue, for tests that alter steps or crates before use. It becomes
  // invalid with the next Build.
  game::Food& Burgers() { return catalogue->restaraunt[0].FoodList[0]; }

  // Set anew by each Build and owned by the host, not by the fixture. A test that keeps its own
  // copy of one of these must fetch it again after a rebuild.
  game::PoolManager* pools = nullptr;
  game::ResourceTemplatesHolderController* dishes = nullptr;
  game::ResourceController* resources = nullptr;
  game::PlayerPosition* view = nullptr;
  game::LevelController* levels = nullptr;
  game::CoinUi* wallet = nullptr;
  game::MenuUI* menu = nullptr;
  game::OutOfSpaceUI* outOfSpace = nullptr;
  game::OutOfSpaceUI* noMoney = nullptr;
  game::CratesTemplateHolder* catalogue = nullptr;
  game::CratePlatform* platform = nullptr;
  game::CrateButton* button = nullptr;
  std::vector<game::CratePlatformSlot*> slots;
};
