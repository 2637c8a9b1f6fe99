/*
 * Sets up a small restaurant world for tests and gives them short ways to read it. Build creates
 * the objects from a stored save, and Start then runs the setup and brings the first restaurant
 * into view. A test that wants different designer data changes it between the two calls. The host
 * owns the objects, and the members keep plain pointers to them for the tests to press and
 * inspect.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/economy/coin_ui.h"
#include "game/game_fixture.h"
#include "game/progression/level_controller.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/restaurants/waypoint_system.h"
#include "game/services/analytics_helper.h"
#include "game/ui/automatization_buy.h"
#include "game/ui/menu_ui.h"

// Three restaurants of three seats each, with the menu pieces they drive,
// built in code. The first restaurant has two seats bought by design; the
// third seat of every restaurant is not for sale.
class RestaurantWorld : public GameTest {
 protected:
  // Seconds between a request for a client and its arrival; tests step just short of it and then
  // past it.
  static constexpr float kSpawnWait = 2;

  // The host goes first, so the service is still set while its objects are destroyed. The service
  // is shared by the whole process, and clearing it keeps the next test from reporting into this
  // test's recorder.
  void TearDown() override {
    host.reset();
    game::AnalyticsHelper::SetService(nullptr);
  }

  // `document`: the stored save the game starts from.
  void Build(const std::string& document = "", int level = 1) {
    // The save is loaded before any restaurant exists, so the objects made below are set up
    // against the stored data.
    StartHost(document);
    AddSaveStore(1);
    analytics = std::make_shared<game::RecordingAnalytics>();
    game::AnalyticsHelper::SetService(analytics);
    wallet = Make<game::CoinUi>("Coins");
    levels = Make<game::LevelController>("Levels");
    levels->currentLevel = level;
    BuildMenu();
    BuildAutomation();
    clientTemplate = host->CreateObject("ClientTemplate");
    // The template carries the same tag as the clients made from it, which is why Clients()
    // subtracts one.
    clientTemplate->SetTag("Client");
    registry = Make<game::PlayerRestarauntData>("Restaurants");
    // Price and level by restaurant: the first costs nothing at level 1, the second 500 at level
    // 3, the third 3000 at level 6.
    const int prices[] = {0, 500, 3000};
    const int levelsNeeded[] = {1, 3, 6};
    for (int r = 0; r < 3; ++r) {
      restaurants.push_back(MakeRestaurant(r, prices[r], levelsNeeded[r]));
      registry->restarauntDatas.emplace_back(restaurants.back());
    }
  }
  // The level preparation's order: restaurants set up, then the first one in view.
  void Start() {
    // Has to precede View, which relies on the registry knowing its restaurants' platforms.
    registry->SetupProperty();
    View(0);
    Frames(1);
  }
  void View(int index) {
    // Moving the camera to a platform is what brings a restaurant into view. An index without a
    // platform does nothing.
    if (game::CratePlatform* platform = registry->CheckRestarauntPlatform(index)) platform->GetCamera();
  }

  template <class T>
  T* Make(const char* name) {
    return host->CreateObject(name)->template AddComponent<T>();
  }
  template <class T>
  T* MakeWithObject(const char* name, engine::SceneObject*& object) {
    // Hands back the object as well as the component, for tests that check whether the object is
    // active.
    object = host->CreateObject(name);
    return object->template AddComponent<T>();
  }

  void BuildMenu() {
    menu = Make<game::MenuUI>("Menu");
    panel = MakeWithObject<game::BuyPanelUI>("BuyPanel", panelObject);
    panel->outOfSpaceui = panelObject->AddComponent<engine::ui::CanvasGroup>();
    panel->panelTransform = panelObject;
    panelObject->SetActive(false);  // as designed: shown by the first closed restaurant in view
    panel->buttonBuy = buyButton = MakeWithObject<engine::ui::Button>("Buy", buyButtonObject);
    buyButtonObject->AddComponent<engine::ui::Image>();
    panel->textForCoin = Make<engine::ui::Text>("Price");
    panel->nameRestaraunt = Make<engine::ui::Text>("Name");
    panel->textLvl = MakeWithObject<engine::ui::Text>("Level", levelPart);
    panel->lvlContainer = levelPart;
    menu->panelForBuy = panel;
    noMoney = Make<game::OutOfSpaceUI>("NoMoney");
    noMoney->outOfSpaceui = noMoney->Object().AddComponent<engine::ui::CanvasGroup>();
    menu->noMoneyText = noMoney;
    switchButtons = Make<game::ButtonsSwitchUI>("Switch");
    switchButtons->haveMoneyImage = MakeWithObject<engine::ui::Image>("Badge", badge);
    // The badge shows by its scale, not by being active, so it starts at zero and BadgeOn reads
    // the scale.
    badge->GetTransform().SetLocalScale(glm::vec3(0));
    menu->switchUIButtons = switchButtons;
  }
  void BuildAutomation() {
    automation = Make<game::AutomatizationBuy>("Automation");
    automation->buttonRef = autoButton = host->CreateObject("AutoButton");
    automation->textCost = Make<engine::ui::Text>("AutoCost");
    automation->textForLevel = Make<engine::ui::Text>("AutoLevelText");
    automation->lvlContainer = autoLevelPart = host->CreateObject("AutoLevel");
    automation->background = Make<engine::ui::Image>("AutoBack");
    automation->active = "auto_on";
    automation->nonActive = "auto_off";
  }
  game::RestarauntData* MakeRestaurant(int r, int price, int level) {
    auto* restaurant = Make<game::RestarauntData>("Restaurant");
    // The loop index doubles as the tier, which is also the "Tier" number in the stored records.
    restaurant->tierRestaraunt = static_cast<game::StageTier>(r);
    restaurant->price = price;
    restaurant->levelNeedForOpen = level;
    restaurant->nameRestaraunt = "R" + std::to_string(r);
    restaurant->timeToWaitSpawn = kSpawnWait;
    // 200, 400 and 600 for the three restaurants, each offered from level 4.
    restaurant->autoPrice = 200 * (r + 1);
    restaurant->lvlToAutoOpen = 4;
    auto* platform = Make<game::CratePlatform>("Platform");
    platform->tierThis = restaurant->tierRestaraunt;
    platform->cameraTransform = host->CreateObject("CameraPoint");
    // The platform needs at least one crate button, so tests can see whether a closed restaurant's
    // crates can be used.
    platform->buttons.push_back({});
    platform->buttons[0].Button = Make<game::CrateButton>("CrateButton");
    restaurant->restarauntPlatform = platform;
    auto* path = Make<game::WaypointSystem>("Path");
    for (int i = 0; i < 2; ++i) path->pointList.emplace_back(host->CreateObject("PathPoint"));
    // The first point differs by restaurant, (10, 0, 0), (10, 0, 30) and so on, so a client's
    // position tells which path it came by.
    path->pointList[0]->GetTransform().SetPosition({10, 0, 30.0f * r});
    path->restarauntData = restaurant;
    restaurant->waypointSystems.emplace_back(path);
    restaurant->clientNpcAIs.emplace_back(clientTemplate);
    for (int s = 0; s < 3; ++s) {
      // A new seat on every pass: its states are held through a pointer, and one seat object
      // reused for all three would risk sharing them.
      game::PositionsForNPC seat;
      seat.NpcPoint = host->CreateObject("Chair" + std::to_string(s + 1));
      seat.CookPosition = host->CreateObject("Serve" + std::to_string(s + 1));
      seat.slotButton = Make<game::SlotBuying>("Sign");
      seat.slotButton->textPrice = Make<engine::ui::Text>("SignPrice");
      seat.seatLook = host->CreateObject("Look");
      // Grows with both seat and restaurant: the second restaurant's first seat costs 100 * 1 * 2
      // = 200 and its second 100 * 2 * 2 = 400.
      seat.priceToBuyPos = 100 * (s + 1) * (r + 1);
      // Two flags give three kinds of seat: bought (the first restaurant's first two), for sale
      // (open but not bought), and not for sale (the third of each).
      seat.states->isBuy = r == 0 && s < 2;
      seat.states->isOpenPos = s < 2;
      restaurant->positionsForNPCs.push_back(seat);
    }
    return restaurant;
  }

  int Clients() const { return static_cast<int>(host->FindObjectsWithTag("Client").size()) - 1; }
  // Reads the save data and not the wallet object, so it shows the amount that would be stored.
  int Coins() const { return game::SLS::Data().Game.Coins.Value(); }
  // Returns the restaurant's own seat, so changes a test makes through it take effect. The indices
  // are not checked.
  game::PositionsForNPC& Seat(int r, int s) { return restaurants[r]->positionsForNPCs[s]; }
  game::SlotBuying& Sign(int r, int s) { return *Seat(r, s).slotButton; }
  // Compares with a small margin, because the scale is animated and may stop a little off zero.
  bool BadgeOn() const { return badge->GetTransform().LocalScale().x > 0.01f; }
  // Builds a save document; `more` goes in as further top-level members and must begin with a
  // comma. WithCoins(50) gives {"Game":{"Coins":{"Value":50}}}.
  static std::string WithCoins(int coins, const std::string& more = "") {
    return R"({"Game":{"Coins":{"Value":)" + std::to_string(coins) + "}}" + more + "}";
  }

  // Shared with the analytics helper, so a test can read the recorded events while the game adds
  // to them.
  std::shared_ptr<game::RecordingAnalytics> analytics;
  game::CoinUi* wallet = nullptr;
  game::LevelController* levels = nullptr;
  game::MenuUI* menu = nullptr;
  game::BuyPanelUI* panel = nullptr;
  engine::SceneObject* panelObject = nullptr;
  engine::ui::Button* buyButton = nullptr;
  engine::SceneObject* buyButtonObject = nullptr;
  engine::SceneObject* levelPart = nullptr;
  game::OutOfSpaceUI* noMoney = nullptr;
  game::ButtonsSwitchUI* switchButtons = nullptr;
  engine::SceneObject* badge = nullptr;
  game::AutomatizationBuy* automation = nullptr;
  engine::SceneObject* autoButton = nullptr;
  engine::SceneObject* autoLevelPart = nullptr;
  engine::SceneObject* clientTemplate = nullptr;
  game::PlayerRestarauntData* registry = nullptr;
  std::vector<game::RestarauntData*> restaurants;
};
