// A new player's first minutes on the fast-food stage, played through the
// finger on the default content: buy crates, tap them out, hold a dish to merge
// its equals, drag dishes into the sell box when coins run short or the grid
// fills up. Every target is found by projecting its world object through the
// main camera, so the bot follows the layout wherever the content puts things.
//
//   build/bench/first_loop_bot [--minutes M] [--seeds 1,2,3] [--plot coins.png]
//
// It serves its clients as a player does: an order button that lights up (the
// asked dish lies on the stage) is tapped at once, and the cook carries the
// dish over; seats are bought from their signs, cheapest first, whenever the
// coins allow. As soon as the level and the coins allow, it buys the next restaurant from
// its panel (going there with the side arrow and back), and prints the minute.
// Prints coins and XP per minute for each seed, says whether a seed ended
// stuck (no crate, nothing to merge or sell, too few coins for any crate), and
// draws coins, coins plus the grid's sale value, and total XP against time
// into the PNG.
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/png_writer.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/crates/base_crate.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crate_platform_slot.h"
#include "game/economy/coins_animator.h"
#include "game/player/player_position.h"
#include "game/progression/level_controller.h"
#include "game/progression/main_quest_line.h"
#include "game/resources/base_resource.h"
#include "game/resources/box_drop.h"
#include "game/resources/resource_controller.h"
#include "game/resources/stage_grid.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/save/save_load_system.h"
#include "game/ui/menu_ui.h"

namespace {

using game::BaseResource;
using Kind = engine::InputEvent::Kind;

constexpr float kFrame = 1.0f / 60.0f;
constexpr game::StageTier kStage = game::StageTier::FastFoodRestaurant;

struct Sample {
  double seconds;
  int coins, worth, xp, level;  // worth: the coins plus what the dishes on the grid would sell for
};

struct Run {
  uint64_t seed;
  std::vector<Sample> samples;  // one a second
  int crates = 0, merges = 0, sales = 0, unreachable = 0, moved = 0, served = 0;
  std::vector<double> seatsBought;  // game time of each seat bought
  double stuckSince = -1;           // game time the bot last found itself stuck, -1 when it never was or got out
  double lastProgress = 0;          // game time of the last crate bought, merge or sale
  std::vector<std::pair<std::string, double>> opened;  // restaurant name, game seconds
  std::vector<double> questsDone;                      // game time each quest of the first stage's list was done
  int questHave = 0, questNeed = 0;                    // the first stage's open quest at the end, if any
};

class FirstLoopBot {
 public:
  FirstLoopBot(engine::Host& host, Run& run) : host_(host), run_(run) {}

  void Play(double seconds) {
    while (Now() < seconds) {
      ForgetDishesGone();
      if (BuyNextRestaurant() || ServeOrder() || BuySeat() || TapOutCrate() || MergeOne() || SellForRoom() ||
          BuyCrate() || SellForCoins()) {
        run_.stuckSince = -1;
        continue;
      }
      if (Stuck() && run_.stuckSince < 0) run_.stuckSince = Now();
      Wait(0.5);  // coins still flying, or nothing to do
    }
  }

 private:
  double Now() const { return host_.GetClock().FrameCount() * static_cast<double>(kFrame); }

  void Frame() {
    host_.Step(kFrame);
    if (host_.GetClock().FrameCount() % 60 == 0) {
      run_.samples.push_back({Now(), Coins(), Coins() + GridValue(), TotalXp(), Level()});
      NoteQuests();
    }
  }
  // The quest line counts the dishes the bot brings out as a player's would.
  void NoteQuests() {
    const game::MainQuestLine* line = game::MainQuestLine::Registration();
    if (!line) return;
    if (line->GetCurrentStage() != kStage) {
      // The world moved on the moment the list ended (the next restaurant was
      // bought already): its last quests are done now.
      while (run_.questsDone.size() < line->firstStageQuests.size()) run_.questsDone.push_back(Now());
      run_.questNeed = 0;
      return;
    }
    while (static_cast<int>(run_.questsDone.size()) < line->currentQuestIndex) run_.questsDone.push_back(Now());
    const game::Quest* open = line->CurrentQuest();
    run_.questHave = open ? open->goal.currentQuantityOfResources : 0;
    run_.questNeed = open ? open->goal.quantityOfResourcesNeded : 0;
  }
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }
  void Pointer(Kind kind, glm::vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = at;
    host_.GetInput().Queue(e);
    Frame();
  }
  void Keep(glm::vec2 at, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Pointer(Kind::PointerMove, at);
  }
  void Tap(glm::vec2 at) {
    Pointer(Kind::PointerDown, at);
    Pointer(Kind::PointerMove, at);
    Pointer(Kind::PointerUp, at);
  }

  static glm::vec2 ScreenPoint(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 p = camera ? camera->WorldToScreenPoint(world) : glm::vec3(0);
    return {p.x, p.y};
  }
  // Where to put the finger on an object: its middle, or an edge of it when a
  // screen control (the stage arrows) covers the middle, as a player would;
  // nothing when controls cover it all.
  static std::optional<glm::vec2> FingerPoint(const glm::vec3& world) {
    static const glm::vec3 kAround[] = {{0, 0, 0}, {0.35f, 0, 0}, {-0.35f, 0, 0}, {0, 0, 0.35f}, {0, 0, -0.35f}};
    engine::ui::UiSystem* ui = engine::FindUi();
    for (const glm::vec3& offset : kAround) {
      const glm::vec2 p = ScreenPoint(world + offset);
      if (!ui || !ui->IsPointerOverUi(p)) return p;
    }
    return std::nullopt;
  }
  // A player presses the dish's picture, which stands above its plate; the
  // plate of a dish in a far row hides behind the picture of the one before it.
  static std::optional<glm::vec2> FingerPoint(const BaseResource& d) {
    return FingerPoint(d.GetTransform().Position() + glm::vec3(0, 0.6f, 0));
  }

  // ---- what the player sees ----

  static int Coins() { return game::SLS::Data().Game.Coins.Value(); }
  static int Level() {
    const game::LevelController* levels = game::LevelController::Instance();
    return levels ? levels->GetLevel() : 0;
  }
  // XP earned since the start: the thresholds of the levels passed plus the XP of this one.
  int TotalXp() const {
    const game::LevelController* levels = game::LevelController::Instance();
    if (!levels) return 0;
    if (firstLevel_ == 0) firstLevel_ = levels->GetLevel();
    int total = levels->GetCurrentXp();
    for (int l = firstLevel_; l < levels->GetLevel(); ++l) total += levels->ThresholdFor(l);
    return total;
  }
  static game::CratePlatform* Platform() {
    const game::PlayerRestarauntData* list = game::PlayerRestarauntData::Registration();
    const game::RestarauntData* restaurant = list ? list->RestarauntFor(kStage) : nullptr;
    return restaurant ? restaurant->RestarauntPlatform() : nullptr;
  }
  static const game::ResourceController::List* Dishes() {
    const game::ResourceController* c = game::ResourceController::Registration();
    return c ? &c->resourcesOnFirstStage : nullptr;
  }
  static bool GridHasRoomFor(int dishes) {
    const game::ResourceController* c = game::ResourceController::Registration();
    return c && Dishes() && static_cast<int>(Dishes()->size()) + dishes <= c->maxResourcesOnScene + 1;
  }
  static bool CoinsInFlight() {
    const game::CoinsAnimator* coins = game::CoinsAnimator::Instance();
    return coins && coins->FlightsUnderWay() > 0;
  }
  static game::BaseCrate* FirstCrate() {
    game::CratePlatform* platform = Platform();
    if (!platform) return nullptr;
    for (const auto& slot : platform->slots)
      if (game::BaseCrate* c = slot ? slot->GetCrateOnSlot() : nullptr; c && !c->isDestroyed && !slot->GetIsEmpty())
        return c;
    return nullptr;
  }
  static bool HasEmptySlot() {
    game::CratePlatform* platform = Platform();
    if (!platform) return false;
    for (const auto& slot : platform->slots)
      if (slot && slot->GetIsEmpty()) return true;
    return false;
  }
  static int CheapestCrate() {
    int cheapest = -1;
    game::CratePlatform* platform = Platform();
    for (const auto& b : platform ? platform->buttons : decltype(platform->buttons){})
      if (const game::CrateButton* button = b.Button.Get())
        if (cheapest < 0 || button->stageLevel.Price < cheapest) cheapest = button->stageLevel.Price;
    return cheapest;
  }
  static int SaleValue(const BaseResource& d) {
    if (d.GetResourceTier() == game::ResourceTier::First) return 0;
    return static_cast<int>(d.Price() * d.GetResoucesAlredyMergedWith() / 2.25 + 0.5);
  }
  // Equal dishes (type and tier) with enough units between them for one merge.
  // A dish the finger failed to move twice (fallen off the grid, buried under
  // others) is left alone for a minute, as a player would after trying.
  struct Misses {
    int count = 0;
    double since = 0;
  };
  bool Reachable(const BaseResource* d) const {
    const auto it = misses_.find(d);
    return (it == misses_.end() || it->second.count < 2) && FingerPoint(*d);
  }
  void Missed(const BaseResource* d) {
    Misses& m = misses_[d];
    if (++m.count == 2) {
      ++run_.unreachable;
      m.since = Now();
    }
  }
  // Pooled dishes come back as new ones: forget those no longer lying on the
  // grid, and try the others again after a minute.
  void ForgetDishesGone() {
    for (auto it = misses_.begin(); it != misses_.end();) {
      bool lying = false;
      for (const auto& h : Dishes() ? *Dishes() : game::ResourceController::List{})
        lying = lying || h.Get() == it->first;
      const bool retry = it->second.count >= 2 && Now() - it->second.since > 60;
      it = lying && !retry ? std::next(it) : misses_.erase(it);
    }
  }
  BaseResource* MergeHub() const {
    std::map<std::pair<int, int>, std::vector<BaseResource*>> groups;
    for (const auto& h : Dishes() ? *Dishes() : game::ResourceController::List{})
      if (BaseResource* d = h.Get(); d && d->CanBeInteracted() && Reachable(d) && d->GetResourcesNededToFullMErge() > 0)
        groups[{static_cast<int>(d->GetResourceType()), static_cast<int>(d->GetResourceTier())}].push_back(d);
    BaseResource* best = nullptr;
    for (auto& [key, dishes] : groups) {
      int units = 0;
      for (const BaseResource* d : dishes) units += d->GetResoucesAlredyMergedWith();
      if (units < dishes.front()->GetResourcesNededToFullMErge() + 1) continue;
      BaseResource* hub = *std::max_element(dishes.begin(), dishes.end(), [](auto* a, auto* b) {
        return a->GetResoucesAlredyMergedWith() < b->GetResoucesAlredyMergedWith();
      });
      if (!best || hub->GetResourceTier() < best->GetResourceTier())
        best = hub;  // cheap merges first: they free most room
    }
    return best;
  }
  static int GridValue() {
    int value = 0;
    for (const auto& h : Dishes() ? *Dishes() : game::ResourceController::List{})
      if (const BaseResource* d = h.Get()) value += SaleValue(*d);
    return value;
  }
  BaseResource* CheapestSellable() const {
    BaseResource* cheapest = nullptr;
    for (const auto& h : Dishes() ? *Dishes() : game::ResourceController::List{})
      if (BaseResource* d = h.Get(); d && d->CanBeInteracted() && Reachable(d) && SaleValue(*d) > 0 && !Ordered(*d))
        if (!cheapest || SaleValue(*d) < SaleValue(*cheapest)) cheapest = d;
    return cheapest;
  }
  bool Stuck() const {
    const int cheapest = CheapestCrate();
    return !FirstCrate() && !MergeHub() && !CheapestSellable() && !CoinsInFlight() && cheapest >= 0 &&
           Coins() < cheapest;
  }

  // ---- what the player does ----

  // Keeps the finger on the first crate until it has gone or the grid is full.
  bool TapOutCrate() {
    game::BaseCrate* crate = FirstCrate();
    if (!crate || !GridHasRoomFor(1)) return false;
    engine::Handle<game::BaseCrate> handle(crate);
    const int left = crate->quantityOfRecources;
    const std::optional<glm::vec2> finger = FingerPoint(crate->GetTransform().Position() + glm::vec3(0, 0.4f, 0));
    if (!finger) return false;
    const glm::vec2 at = *finger;
    Pointer(Kind::PointerDown, at);
    for (int i = 0; i < 60 * 4 && handle && !handle->isDestroyed && GridHasRoomFor(1); ++i)
      Pointer(Kind::PointerMove, at);
    Pointer(Kind::PointerUp, at);
    Wait(0.6);  // the last dishes land and register
    if (handle && handle->quantityOfRecources == left) ClearAround(handle->GetTransform().Position());
    return true;
  }

  // Holds one dish of a group that can merge until its equals have flown in.
  bool MergeOne() {
    BaseResource* hub = MergeHub();
    if (!hub) return false;
    engine::Handle<BaseResource> handle(hub);
    const size_t before = Dishes()->size();
    const glm::vec2 at = *FingerPoint(*hub);
    Pointer(Kind::PointerDown, at);
    for (int i = 0; i < 60 * 3 && handle && handle->IsInScene(); ++i) Pointer(Kind::PointerMove, at);
    Pointer(Kind::PointerUp, at);
    Wait(0.5);
    if (Dishes()->size() < before) {
      ++run_.merges;
      run_.lastProgress = Now();
    } else {
      Missed(hub);
    }
    return true;
  }

  // The middle of the stage's merge grid, from its cells.
  static std::optional<glm::vec3> GridMiddle() {
    game::PlayerPosition* position = game::PlayerPosition::Instance();
    game::StageGrid* grid = position ? position->GetStageGrid() : nullptr;
    if (!grid || grid->GetGrid().GetCellsArrayList().empty()) return std::nullopt;
    glm::vec3 sum(0);
    for (const auto& cell : grid->GetGrid().GetCellsArrayList()) sum += cell.GetPositionForResource();
    return sum / static_cast<float>(grid->GetGrid().GetCellsArrayList().size());
  }
  // Dishes thrown onto a button or a crate take the finger's touch: move
  // them back onto the grid (or sell them), as a player would.
  void ClearAround(const glm::vec3& where) {
    std::vector<engine::Handle<BaseResource>> inTheWay;
    for (const auto& h : *Dishes()) {
      const BaseResource* d = h.Get();
      if (!d) continue;
      const glm::vec3 p = d->GetTransform().Position();
      if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(where.x, where.z)) < 1.2f) inTheWay.push_back(h);
    }
    const std::optional<glm::vec3> middle = GridMiddle();
    for (auto& h : inTheWay) {
      if (!h || !FingerPoint(*h)) continue;
      ++run_.moved;
      if (SaleValue(*h) > 0 || !middle)
        Sell(h.Get());
      else
        DragTo(*h, *middle);
    }
  }
  void DragTo(BaseResource& dish, const glm::vec3& world) {
    const glm::vec2 from = *FingerPoint(dish), to = ScreenPoint(world);
    Pointer(Kind::PointerDown, from);
    Keep(from, 0.1);
    for (int i = 1; i <= 20; ++i) Pointer(Kind::PointerMove, from + (to - from) * (i / 20.0f));
    Pointer(Kind::PointerUp, to);
    Wait(0.5);
  }

  // Drags a dish into the sell box and lets go there.
  bool Sell(BaseResource* dish) {
    const game::BoxDrop* box = host_.FindObjectOfType<game::BoxDrop>();
    if (!dish || !box) return false;
    engine::Handle<BaseResource> handle(dish);
    const glm::vec2 from = *FingerPoint(*dish);
    const glm::vec2 to = ScreenPoint(box->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    Pointer(Kind::PointerDown, from);
    Keep(from, 0.1);
    for (int i = 1; i <= 20; ++i) Pointer(Kind::PointerMove, from + (to - from) * (i / 20.0f));
    for (int i = 0; i < 30 && handle && !handle->InBox; ++i) Pointer(Kind::PointerMove, to);
    Pointer(Kind::PointerUp, to);
    Wait(0.3);
    if (!handle || !handle->IsInScene()) {
      ++run_.sales;
      run_.lastProgress = Now();
    } else {
      Missed(dish);
    }
    return true;
  }
  // A crowded grid leaves no room to tap a crate out: sell the cheapest dish that pays.
  bool SellForRoom() {
    if (GridHasRoomFor(6) || MergeHub()) return false;
    return Sell(CheapestSellable());
  }
  bool SellForCoins() {
    const int cheapest = CheapestCrate();
    if (FirstCrate() || CoinsInFlight() || cheapest < 0 || Coins() >= cheapest || !HasEmptySlot()) return false;
    return Sell(CheapestSellable());
  }

  // The dish the current quest asks for, as a player working on it sees it.
  static std::optional<game::ResourceType> QuestDish() {
    const game::MainQuestLine* line = game::MainQuestLine::Registration();
    const game::Quest* quest = line && line->GetCurrentStage() == kStage ? line->CurrentQuest() : nullptr;
    return quest ? std::optional<game::ResourceType>(quest->goal.GetResourceType()) : std::nullopt;
  }
  // The quest's dish first, then the higher tier.
  static bool Better(const game::CrateButton& a, const game::CrateButton& b) {
    const std::optional<game::ResourceType> wanted = QuestDish();
    const bool aWanted = wanted && a.ResourceType()->TypeRes == *wanted;
    const bool bWanted = wanted && b.ResourceType()->TypeRes == *wanted;
    if (aWanted != bWanted) return aWanted;
    return a.ResourceType()->TierRes > b.ResourceType()->TierRes;
  }
  // Presses the buy button of the best crate the coins allow: the quest's
  // dish, the highest tier, then the dish bought least lately.
  bool BuyCrate() {
    game::CratePlatform* platform = Platform();
    if (!platform || !HasEmptySlot() || !GridHasRoomFor(3)) return false;
    const game::CrateButton* pick = nullptr;
    size_t pickIndex = 0;
    for (size_t i = 0; i < platform->buttons.size(); ++i) {
      const size_t index = (nextButton_ + i) % platform->buttons.size();
      const game::CrateButton* b = platform->buttons[index].Button.Get();
      if (!b || b->stageLevel.Price > Coins() || !b->ResourceType()) continue;
      if (!pick || Better(*b, *pick)) {
        pick = b;
        pickIndex = index;
      }
    }
    if (!pick) return false;
    const int before = Coins();
    // The price card above the pad, as a player presses it: a big dish in the
    // grid's far row may hide the pad itself.
    const std::optional<glm::vec2> finger = FingerPoint(pick->GetTransform().Position() + glm::vec3(0, 1.3f, 0));
    if (!finger) return false;
    Tap(*finger);
    Wait(0.2);
    nextButton_ = pickIndex + 1;
    if (Coins() < before) {
      ++run_.crates;
      run_.lastProgress = Now();
    } else
      ClearAround(pick->GetTransform().Position());
    return true;
  }

  // ---- the clients ----

  static game::RestarauntData* Restaurant() {
    const game::PlayerRestarauntData* list = game::PlayerRestarauntData::Registration();
    return list ? list->RestarauntFor(kStage) : nullptr;
  }
  static bool OnScreen(glm::vec2 p) {
    const glm::vec2 size = engine::Host::Current().GetInput().ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
  }
  // A seated client whose order button is lit, with the button in the finger's reach.
  game::ClientNpcAI* ClientToServe() {
    game::RestarauntData* restaurant = Restaurant();
    for (const game::PositionsForNPC& seat :
         restaurant ? restaurant->positionsForNPCs : engine::Array<game::PositionsForNPC>{}) {
      engine::SceneObject* object = seat.CheckClient();
      game::ClientNpcAI* client = object ? object->GetComponent<game::ClientNpcAI>() : nullptr;
      const game::ButtonOrder* button = client ? client->objectOrder.ButtonOrder.Get() : nullptr;
      if (!button || !client->IsHaveOrderTrue() || !button->CanClick() || Now() < HoldUntil(*client)) continue;
      if (const BaseResource* wanted = client->ordersNPC.Resource(); wanted && QuestMaterial(*wanted)) continue;
      const std::optional<glm::vec2> finger = FingerPoint(button->GetTransform().Position());
      if (finger && OnScreen(*finger)) return client;
    }
    return nullptr;
  }
  // A lit client waits with its patience stopped, so its seat is never given
  // up: a button that did not answer is tried again a few seconds later.
  static constexpr double kRetrySeconds = 5;
  struct Hold {
    engine::Handle<game::ClientNpcAI> client;
    double until;
  };
  double HoldUntil(const game::ClientNpcAI& client) {
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [](const Hold& h) { return !h.client; }), holds_.end());
    for (const Hold& h : holds_)
      if (h.client.Get() == &client) return h.until;
    holds_.push_back({engine::Handle<game::ClientNpcAI>(const_cast<game::ClientNpcAI*>(&client)), 0});
    return 0;
  }
  void HoldFor(const game::ClientNpcAI& client, double seconds) {
    for (Hold& h : holds_)
      if (h.client.Get() == &client) h.until = Now() + seconds;
  }
  // Taps the lit order button; the cook then takes the dish over.
  bool ServeOrder() {
    game::ClientNpcAI* client = ClientToServe();
    if (!client) return false;
    engine::Handle<game::ClientNpcAI> handle(client);
    Wait(0.3);  // the button grows to full size before the finger finds it
    if (!handle || !handle->IsHaveOrderTrue()) return true;
    Tap(*FingerPoint(handle->objectOrder.ButtonOrder->GetTransform().Position()));
    Wait(0.2);
    if (handle && handle->IsOrderCook()) {
      ++run_.served;
      run_.lastProgress = Now();
    } else if (handle) {
      HoldFor(*handle, kRetrySeconds);
    }
    return true;
  }
  // A dish one tier below the current quest's, of its type, is what the next
  // merge for the quest needs: a player working on the quest keeps it on the
  // board rather than hand it over (the client waits; the merge then takes the
  // dish, and the client's patience runs again).
  static bool QuestMaterial(const BaseResource& dish) {
    const game::MainQuestLine* line = game::MainQuestLine::Registration();
    const game::Quest* quest = line && line->GetCurrentStage() == kStage ? line->CurrentQuest() : nullptr;
    return quest && dish.type == quest->goal.GetResourceType() &&
           static_cast<int>(dish.tier) + 1 == static_cast<int>(quest->goal.GetResourceTier());
  }
  // Dishes a waiting client asks for are kept off the sell box, one for each
  // client asking: the rest of them are free to sell when the grid is full.
  bool Ordered(const BaseResource& dish) const {
    const auto same = [&dish](const BaseResource* d) { return d && d->tier == dish.tier && d->type == dish.type; };
    int asking = 0, lying = 0;
    game::RestarauntData* restaurant = Restaurant();
    for (const game::PositionsForNPC& seat :
         restaurant ? restaurant->positionsForNPCs : engine::Array<game::PositionsForNPC>{}) {
      engine::SceneObject* object = seat.CheckClient();
      const game::ClientNpcAI* client = object ? object->GetComponent<game::ClientNpcAI>() : nullptr;
      if (client && !client->IsOrderCook() && same(client->ordersNPC.Resource())) ++asking;
    }
    for (const auto& h : asking > 0 && Dishes() ? *Dishes() : game::ResourceController::List{})
      if (same(h.Get())) ++lying;
    return asking >= lying && asking > 0;
  }
  // Buys the cheapest seat for sale the coins allow, from its sign in the world.
  bool BuySeat() {
    game::RestarauntData* restaurant = Restaurant();
    if (!restaurant || CoinsInFlight()) return false;
    game::PositionsForNPC* pick = nullptr;
    for (game::PositionsForNPC& seat : restaurant->positionsForNPCs) {
      const game::SlotBuying* sign = seat.slotButton.Get();
      if (seat.CheckBuy() || !sign || !sign->Object().ActiveInHierarchy() || seat.priceToBuyPos > Coins()) continue;
      if (!pick || seat.priceToBuyPos < pick->priceToBuyPos) pick = &seat;
    }
    if (!pick) return false;
    const auto* collider = pick->slotButton->Object().GetComponent<engine::BoxCollider>();
    const glm::vec3 centre = collider ? collider->WorldCenter() : pick->slotButton->GetTransform().Position();
    const std::optional<glm::vec2> finger = FingerPoint(centre);
    if (!finger || !OnScreen(*finger)) return false;
    const int before = Coins();
    Tap(*finger);
    Wait(0.3);
    if (Coins() < before) {
      run_.seatsBought.push_back(Now());
      run_.lastProgress = Now();
      return true;
    }
    return false;
  }

  // ---- the next restaurant ----

  static glm::vec2 UiPoint(engine::Component& element) {
    const auto corners = element.Object().GetComponent<engine::ui::RectTransform>()->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }
  // The first closed restaurant and its place in the list; null when all are open.
  static game::RestarauntData* NextClosed(int& index) {
    game::PlayerRestarauntData* list = game::PlayerRestarauntData::Registration();
    for (index = 0; list && index < static_cast<int>(list->restarauntDatas.size()); ++index)
      if (game::RestarauntData* r = list->RestarauntAt(index); r && !r->restarauntIsOpen()) return r;
    return nullptr;
  }
  bool BuyNextRestaurant() {
    int index = 0;
    game::RestarauntData* next = NextClosed(index);
    game::MenuUI* menu = game::MenuUI::Registration();
    if (!next || !menu || Level() < next->LevelNeedForOpen() || Coins() < next->GetPrice() || CoinsInFlight())
      return false;
    game::ButtonsSwitchUI* arrows = menu->GetSwitchUI();
    for (int i = 0; i < index; ++i) {
      Tap(UiPoint(*arrows->buttonRight));
      Wait(1);
    }
    Tap(UiPoint(*menu->GetBuyPanel()->buttonBuy));
    Wait(0.5);
    if (next->restarauntIsOpen()) run_.opened.push_back({next->Getname(), Now()});
    for (int i = 0; i < index; ++i) {
      Tap(UiPoint(*arrows->buttonLeft));
      Wait(1);
    }
    return true;
  }

  engine::Host& host_;
  Run& run_;
  size_t nextButton_ = 0;
  std::map<const BaseResource*, Misses> misses_;
  // When each lit client may be served; a gone client reads as empty.
  std::vector<Hold> holds_;
  mutable int firstLevel_ = 0;
};

Run PlayOneSeed(uint64_t seed, double minutes) {
  Run run;
  run.seed = seed;
  engine::LogCapture quiet;
  engine::Host host(std::make_unique<engine::MemorySettingsStore>(), seed);
  host.GetInput().SetScreenSize({540, 960});
  engine::EnsureUi();
  host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
  if (!host.Scenes().LoadScene(0)) {
    std::fprintf(stderr, "first_loop_bot: cannot load the main scene\n");
    std::exit(2);
  }
  for (int i = 0; i < 60 * 10 && !game::PlayerRestarauntData::Registration(); ++i) host.Step(kFrame);
  host.StepFrames(60, kFrame);  // the view settles
  FirstLoopBot(host, run).Play(minutes * 60);
  for (const auto& line : quiet.lines())
    if (line.level >= engine::LogLevel::Warning)
      std::fprintf(stderr, "seed %llu: %s\n", (unsigned long long)seed, line.message.c_str());
  return run;
}

// ---- the plot ----

struct Canvas {
  int width, height;
  std::vector<uint8_t> rgba;
  stbtt_fontinfo font{};
  std::vector<unsigned char> fontData;

  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    fontData.assign(std::istreambuf_iterator<char>(in), {});
    if (fontData.empty() || !stbtt_InitFont(&font, fontData.data(), 0)) fontData.clear();
  }
  void Blend(int x, int y, const uint8_t* c, int alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * (255 - alpha) + c[k] * alpha) / 255);
  }
  void Dot(int x, int y, const uint8_t* c) { Blend(x, y, c, 255); }
  void Line(double x0, double y0, double x1, double y1, const uint8_t* c) {
    const int n = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const int x = static_cast<int>(x0 + (x1 - x0) * t), y = static_cast<int>(y0 + (y1 - y0) * t);
      Dot(x, y, c);
      Dot(x + 1, y, c);
      Dot(x, y + 1, c);
    }
  }
  // Text with its left end at x and its baseline at y (DejaVu Sans; nothing without the font).
  void Text(double x, double y, const std::string& text, float pixels, const uint8_t* c) {
    if (fontData.empty()) return;
    const float scale = stbtt_ScaleForPixelHeight(&font, pixels);
    for (char ch : text) {
      int w = 0, h = 0, dx = 0, dy = 0, advance = 0, bearing = 0;
      unsigned char* glyph = stbtt_GetCodepointBitmap(&font, scale, scale, ch, &w, &h, &dx, &dy);
      for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx)
          Blend(static_cast<int>(x) + dx + gx, static_cast<int>(y) + dy + gy, c, glyph[gy * w + gx]);
      stbtt_FreeBitmap(glyph, nullptr);
      stbtt_GetCodepointHMetrics(&font, ch, &advance, &bearing);
      x += advance * scale;
    }
  }
};

// A round step (1, 2 or 5 times a power of ten) that cuts 0..high into at most ten.
double GridStep(double high) {
  for (double step = 1;; step *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (high / (step * m) <= 10) return step * m;
}

// Three panels sharing the time axis: coins, coins plus the grid's sale value,
// total XP; one light line per minute and per round step of the value axis.
void Plot(const std::vector<Run>& runs, double minutes, const std::string& path) {
  static const uint8_t kColours[][3] = {{220, 50, 47}, {38, 139, 210}, {133, 153, 0},   {211, 54, 130},
                                        {181, 137, 0}, {42, 161, 152}, {108, 113, 196}, {203, 75, 22}};
  static const uint8_t kGrid[3] = {225, 225, 225}, kAxis[3] = {90, 90, 90}, kInk[3] = {40, 40, 40};
  Canvas canvas(1200, 1320);
  const int left = 90, right = 1170, panelHeight = 340;
  const double seconds = minutes * 60;
  const auto panel = [&](int top, const std::string& title, auto value) {
    double high = 1;
    for (const Run& r : runs)
      for (const Sample& s : r.samples) high = std::max(high, static_cast<double>(value(s)));
    const double step = GridStep(high);
    high = std::ceil(high / step) * step;
    const int bottom = top + panelHeight;
    canvas.Text(left, top - 12, title, 22, kInk);
    for (double v = 0; v <= high + 1e-9; v += step) {
      const double y = bottom - v / high * panelHeight;
      canvas.Line(left, y, right, y, kGrid);
      canvas.Text(8, y + 6, std::to_string(static_cast<long long>(v)), 16, kInk);
    }
    const int every = minutes > 20 ? 5 : 1;
    for (int m = 0; m <= static_cast<int>(minutes); ++m) {
      const double x = left + m * 60 / seconds * (right - left);
      canvas.Line(x, top, x, bottom, kGrid);
      if (m % every == 0) canvas.Text(x - 5, bottom + 20, std::to_string(m), 16, kInk);
    }
    canvas.Line(left, top, left, bottom, kAxis);
    canvas.Line(left, bottom, right, bottom, kAxis);
    for (size_t i = 0; i < runs.size(); ++i) {
      const auto& s = runs[i].samples;
      for (size_t k = 1; k < s.size(); ++k)
        canvas.Line(left + s[k - 1].seconds / seconds * (right - left), bottom - value(s[k - 1]) / high * panelHeight,
                    left + s[k].seconds / seconds * (right - left), bottom - value(s[k]) / high * panelHeight,
                    kColours[i % 8]);
    }
  };
  panel(60, "coins", [](const Sample& s) { return static_cast<double>(s.coins); });
  panel(490, "coins + what the grid's dishes would sell for",
        [](const Sample& s) { return static_cast<double>(s.worth); });
  panel(920, "total XP", [](const Sample& s) { return static_cast<double>(s.xp); });
  canvas.Text(left, 1300, "minutes of game time", 18, kInk);
  for (size_t i = 0; i < runs.size(); ++i)
    canvas.Text(right - 110 * static_cast<double>(runs.size() - i), 24,
                "seed " + std::to_string(static_cast<unsigned long long>(runs[i].seed)), 20, kColours[i % 8]);
  std::string error;
  if (!engine::WritePng(path, canvas.width, canvas.height, canvas.rgba, false, error))
    std::fprintf(stderr, "first_loop_bot: %s\n", error.c_str());
  else
    std::printf("wrote %s\n", path.c_str());
}

std::string Ending(const Run& run) {
  if (run.stuckSince >= 0) return "STUCK since " + std::to_string(static_cast<int>(run.stuckSince)) + " s";
  const double idle = run.samples.empty() ? 0 : run.samples.back().seconds - run.lastProgress;
  if (idle >= 60) return "not stuck, but nothing done for the last " + std::to_string(static_cast<int>(idle)) + " s";
  return "never stuck at the end";
}

void Report(const Run& run, double minutes) {
  std::printf("seed %llu:", static_cast<unsigned long long>(run.seed));
  for (double m : {1.0, 3.0, 5.0, 10.0, 15.0, 20.0, 30.0, 45.0, 60.0, 90.0}) {
    if (m > minutes) break;
    const auto it = std::find_if(run.samples.begin(), run.samples.end(),
                                 [m](const Sample& s) { return s.seconds >= m * 60 - 1e-6; });
    if (it != run.samples.end())
      std::printf("\n    min %2.0f: %5d coins (%5d with the grid sold) %5d xp, level %d", m, it->coins, it->worth,
                  it->xp, it->level);
  }
  for (const auto& [name, seconds] : run.opened)
    std::printf("\n    opened %s at minute %.1f", name.c_str(), seconds / 60);
  std::printf("\n    %d orders served, seats bought at minute", run.served);
  for (double t : run.seatsBought) std::printf(" %.1f", t / 60);
  std::printf(
      "\n    %d crates bought, %d merges, %d sales, %d dishes out of the finger's reach, %d moved off a button "
      "or crate; %s\n",
      run.crates, run.merges, run.sales, run.unreachable, run.moved, Ending(run).c_str());
  std::printf("    quests of the first stage done at minute:");
  for (double t : run.questsDone) std::printf(" %.1f", t / 60);
  if (run.questNeed > 0) std::printf("; the next has %d of %d", run.questHave, run.questNeed);
  std::printf(run.questsDone.empty() ? " none\n" : "\n");
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 15;
  std::vector<uint64_t> seeds = {1, 2, 3, 4, 5};
  std::string plot = "first_loop.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--minutes")
      minutes = std::atof(argv[i + 1]);
    else if (arg == "--plot")
      plot = argv[i + 1];
    else if (arg == "--seeds") {
      seeds.clear();
      for (const char* p = argv[i + 1]; *p;) {
        char* end = nullptr;
        seeds.push_back(std::strtoull(p, &end, 10));
        p = *end == ',' ? end + 1 : end;
        if (end == p && *p) break;
      }
    } else {
      std::fprintf(stderr, "usage: first_loop_bot [--minutes M] [--seeds 1,2,3] [--plot out.png]\n");
      return 2;
    }
  }
  if (!(minutes > 0) || seeds.empty()) {
    std::fprintf(stderr, "first_loop_bot: needs minutes above 0 and at least one seed\n");
    return 2;
  }
  std::vector<Run> runs;
  int stuck = 0;
  for (uint64_t seed : seeds) {
    runs.push_back(PlayOneSeed(seed, minutes));
    Report(runs.back(), minutes);
    std::fflush(stdout);
    if (runs.back().stuckSince >= 0) ++stuck;
  }
  Plot(runs, minutes, plot);
  std::printf("%d of %zu seeds ended stuck\n", stuck, runs.size());
  return stuck == 0 ? 0 : 1;
}
