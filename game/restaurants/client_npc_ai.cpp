/*
 * Runs a client from Init to its destruction. Move steps it along a path each frame until the last
 * point, where Callback_GetCheckPoint seats it. From then on dishes added to or removed from the
 * stage switch it between the order button and the patience ring. A tap sends a dish to the cook,
 * CompleteOrder pays and schedules GoBack, and GoBack walks the client out until GoBackComplete
 * destroys it. The flags isreverse, angry_, served_ and gone_ make late events and repeated calls
 * harmless, so a new handler should test them too.
 */
#include "game/restaurants/client_npc_ai.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "engine/core/host.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/core/timed_routines.h"
#include "game/crates/crates_template_holder.h"
#include "game/economy/coin.h"
#include "game/economy/coin_ui.h"
#include "game/economy/particles_controller.h"
#include "game/progression/level_controller.h"
#include "game/progression/xp_orb.h"
#include "game/resources/resource_controller.h"
#include "game/restaurants/cook_npc_ai.h"
#include "game/restaurants/restaraunt_data.h"
#include "game/restaurants/waypoint_system.h"
#include "game/save/save_load_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ClientNpcAI);

namespace {

constexpr float kBubbleShowTime = 0.4f;
constexpr float kBubbleHideTime = 0.2f;
constexpr float kBubbleFirstFrameTime = 1;
constexpr float kButtonTime = 0.2f;
constexpr float kTurnTime = 0.2f;

double Now() { return engine::Host::Current().GetClock().Time(); }

// A turn about the vertical axis only: the character stays upright.
float YawTowards(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  // Points less than 0.1 mm apart on the floor plane give no direction; the NaN tells TurnToFace
  // to skip the turn.
  if (d.x * d.x + d.z * d.z < 1e-8f) return std::nan("");
  // Yaw 0 looks along +Z, hence x before z: a target at (1, 0, 0) seen from the origin gives
  // atan2(1, 0), which is 90 degrees.
  return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace

// One event shared by all clients, created on the first call.
engine::StaticEvent<>& ClientNpcAI::TutorialAction() {
  static engine::StaticEvent<> event;
  return event;
}

engine::StaticEvent<engine::SceneObject*>& ClientNpcAI::CheckToReadyCompleteOrder() {
  static engine::StaticEvent<engine::SceneObject*> event;
  return event;
}

// ---- start ----

void ClientNpcAI::Init(RestarauntData& res, WaypointSystem& waypoint) {
  if (ResourceController* controller = ResourceController::Instance()) {
    // A new dish can only make the order available, so CheckOrder tests just that dish; a removed
    // one may have been the last match, so CheckAllResource looks at the whole stage again.
    addedConnection_ = controller->OnResourceAdded.Add(this, &ClientNpcAI::CheckOrder);
    removedConnection_ = controller->OnResourceRemoved.Add(this, &ClientNpcAI::CheckAllResource);
  }
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->avoidancePriority = engine::GameRandom().Range(0, 100);
  } else {
    engine::Log::Warning("CLIENTS: the client has no navigation agent; it steps from point to point", Name());
  }
  // The client handles its own events. Raise GetOrder rather than calling the handler directly, so
  // that other subscribers hear it as well.
  GetOrder.Add(this, &ClientNpcAI::CallBack_CheckOrder);
  CompleteOrderAction.Add(this, &ClientNpcAI::CallBack_CompleteOrder);
  if (engine::SceneObject* click = objectOrder.ClickObject.Get()) click->SetActive(false);
  // Both handles must be set before the calls below: SetNewOrder reads the restaurant, and
  // NextPathPoint reads the path.
  restarauntThis = &res;
  waypointToGo = &waypoint;
  started_ = true;
  SetNewOrder(res.TierRestaraunt());
  // Gives destination_ its first real value, which InRange needs from the first Move on.
  WalkTo(NextPathPoint());
  SetState(AnimationState::Walk);
}

void ClientNpcAI::OnStart() {
  if (engine::SceneObject* bubble = objectOrder.ObjectOrder.Get()) {
    bubble->SetActive(true);
    engine::DoScale(bubble->GetTransform(), 0, kBubbleFirstFrameTime).SetEase(engine::Ease::OutExpo);
  }
}

void ClientNpcAI::SetNewOrder(StageTier tier) {
  ScaleBubble(0, kBubbleHideTime);
  RestarauntData* res = restarauntThis.Get();
  CratesTemplateHolder* catalogue = CratesTemplateHolder::Instance();
  // A missing catalogue or restaurant ends the same way as an empty menu: dish stays null and the
  // order is made without one.
  BaseResource* dish = catalogue && res ? catalogue->GetRandomDish(tier, res->RestarauntPlatform()) : nullptr;
  if (!dish) {
    // Nothing to ask for: the client leaves when its patience ends, unpaid,
    // and the restaurant sends the next one.
    engine::Log::Error("CLIENTS: no dish to order in this restaurant; the client will leave unserved", Name());
  }
  ordersNPC = Order(dish);
  if (engine::SpriteRenderer* picture = objectOrder.SpriteOder.Get()) picture->sprite = dish ? dish->GetSprite() : "";
}

// ---- walking ----

// A template lying in a scene, never started, stays where it is.
void ClientNpcAI::OnUpdate() {
  if (!started_) return;
  if (!restarauntThis) {
    // Its restaurant went with its level: nobody is left to serve it.
    GoBackComplete();
    return;
  }
  Move();
  WatchProgress();
}

bool ClientNpcAI::InRange() const {
  // Compares squares to avoid a root: with distanceMin at 1.01, the client has arrived once the
  // squared distance is below 1.0201.
  return glm::distance2(GetTransform().Position(), destination_) < distanceMin * distanceMin;
}

void ClientNpcAI::Move() {
  if (gone_ || !started_) return;
  if (isLastPoint) {
    // Points before the last use the distance set in the scene. From here on the fixed one
    // replaces it, and it stays in force for the way out.
    distanceMin = kLastPointDistance;
    if (!InRange()) return;
    // Callback_GetCheckPoint clears isGo, so the client is seated once although Move comes back
    // here each frame while it waits.
    if (isGo && !isreverse) Callback_GetCheckPoint();
  } else if (!InRange()) {
    return;
  }
  if (isGo && !isLastPoint) {
    // Counts up on the way in (0, 1, 2) and down on the way out. A seated client has isGo off and
    // does not advance.
    indexPoint += isreverse ? -1 : 1;
    WalkTo(NextPathPoint());
  }
  if (isLastPoint && isreverse) GoBackComplete();
}

engine::SceneObject* ClientNpcAI::NextPathPoint() {
  WaypointSystem* path = waypointToGo.Get();
  if (!path) {
    engine::Log::Error("CLIENTS: the client has no path; it leaves where it stands", Name());
    // Treats the walk as ended. WalkTo(nullptr) then makes the current position the destination,
    // so the next range check passes.
    isLastPoint = true;
    return nullptr;
  }
  bool last = false;
  // Starts as the path index, so indexPoint keeps its value if the path chooses no other number.
  int seat = indexPoint;
  engine::SceneObject* point = path->GetPosForMove(indexPoint, last, seat, isreverse, isLastPoint);
  if (!point) engine::Log::Warning("CLIENTS: path '" + path->Name() + "' has no point for this step; skipped", Name());
  isLastPoint = last;
  if (last && !isreverse) {
    // From here until GoBack, indexPoint is a seat number and no longer a path index; the look-at
    // point and the cook's queue are both asked for by it.
    indexPoint = seat;
    seatIndex_ = seat;
  }
  return point;
}

void ClientNpcAI::WalkTo(engine::SceneObject* point) {
  // Restarts the time limit that WatchProgress checks, so each point gets the full kStuckSeconds.
  pointSetAt_ = Now();
  if (!point) {
    // Standing on its own destination, the client passes the next range check and moves on to the
    // following point.
    destination_ = GetTransform().Position();
    return;
  }
  destination_ = point->GetTransform().Position();
  engine::NavMeshAgent* a = agent.Get();
  if (!a) {
    GetTransform().SetPosition(destination_);
    return;
  }
  if (a->SetDestination(destination_)) {
    // Arrival is judged against the point on the floor the agent can stand on.
    destination_ = a->destination();
    return;
  }
  engine::Log::Warning("CLIENTS: no walkable floor near point '" + point->Name() + "'; the client is put there",
                       Name());
  if (!a->Warp(destination_)) GetTransform().SetPosition(destination_);
}

// A point the floor does not lead to (a seat no path reaches) would hold the
// client, its seat and its restaurant's next client for ever.
void ClientNpcAI::WatchProgress() {
  // A seated client has isGo off, so a long wait for its dish never counts as being stuck.
  if (gone_ || !isGo || Now() - pointSetAt_ < kStuckSeconds) return;
  engine::Log::Warning("CLIENTS: the client could not reach its next point; it is put there", Name());
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->Warp(destination_)) GetTransform().SetPosition(destination_);
  // Without a new start time the warning and the jump would repeat every frame until Move takes
  // the next point.
  pointSetAt_ = Now();
}

// ---- at the seat ----

void ClientNpcAI::Callback_GetCheckPoint() {
  // A dish removed during the walk may have started the ring through CheckAllResource; patience is
  // meant to run from the seat.
  if (RadialFilling* ring = objectOrder.Background.Get()) ring->StopFill();
  isGo = false;
  seated_ = true;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->isStopped = true;
    // The agent must be off before the tweens below move and turn the client, or both would steer
    // the same transform. GoBack switches it on again.
    a->SetEnabled(false);
  }
  if (RestarauntData* res = restarauntThis.Get()) {
    if (engine::SceneObject* look = res->GetPositionToRotate(indexPoint)) {
      TurnToFace(look->GetTransform().Position(), kTurnTime);
    }
  }
  // The agent stops short of the chair, which stands off the walkable floor;
  // the client takes the last step to it by hand.
  if (PositionsForNPC* seat = Seat()) {
    if (engine::SceneObject* chair = seat->NpcPoint.Get()) {
      engine::DoMove(GetTransform(), chair->GetTransform().Position(), kTurnTime);
    }
  }
  ScaleBubble(1, kBubbleShowTime);
  if (PositionsForNPC* seat = Seat()) seat->SetClient(&Object());
  if (ButtonOrder* button = objectOrder.ButtonOrder.Get()) {
    // Taps are connected only at the seat, and the scoped connection ends with the client.
    clickConnection_ = button->ClickButton.Add(this, &ClientNpcAI::OrderButton_ClickAction);
  }
  // The dish may have been on the stage before the client sat down, and no event will announce it
  // again, so the button or the ring is chosen now.
  CheckAllResource();
  SetState(AnimationState::Idle);
}

// Picks one of three situations: a matching dish lies on the stage, so the button shows and the
// ring stops; the dish is already with the cook, so the ring just stays off; or there is nothing
// to serve, so the button hides and patience runs.
void ClientNpcAI::CheckAllResource() {
  if (gone_ || isreverse || angry_) return;
  RadialFilling* ring = objectOrder.Background.Get();
  ResourceController* controller = ResourceController::Registration();
  RestarauntData* res = restarauntThis.Get();
  BaseResource* dish = ordersNPC.Resource();
  const bool available = controller && res && dish && controller->CheckResourceOnStage(*dish, res->TierRestaraunt());
  if (available && !isOrderCook) {
    GetOrder.Raise();
    if (ring) ring->StopFill();
    ShowOrderButton();
    isHaveOrderTrue = true;
    return;
  }
  if (isOrderCook) {
    if (ring) ring->StopFill();
  } else {
    HideOrderButton();
    // The ring's callbacks may fire after the client is destroyed. The handle then gives null,
    // where a captured this would dangle.
    engine::Handle<ClientNpcAI> self(this);
    if (ring) {
      ring->FillByTimer(
          timeToGoBack,
          [self] {
            if (ClientNpcAI* c = self.Get()) c->GoBack();
          },
          [self] {
            if (ClientNpcAI* c = self.Get()) c->InstAngry();
          },
          false);
    }
  }
  isHaveOrderTrue = false;
}

void ClientNpcAI::CheckOrder(BaseResource* resource) {
  // Once the order is with the cook, or the client is angry or leaving, a newly made dish must not
  // bring the button back.
  if (!resource || gone_ || isreverse || angry_ || isOrderCook) return;
  RestarauntData* res = restarauntThis.Get();
  if (!ordersNPC.CheckOrder(*resource) || (res && resource->TierRestaraunt() != res->TierRestaraunt())) return;
  GetOrder.Raise();
  isHaveOrderTrue = true;
  if (RadialFilling* ring = objectOrder.Background.Get()) ring->StopFill();
  ShowOrderButton();
}

void ClientNpcAI::CallBack_CheckOrder() {
  ButtonOrder* button = objectOrder.ButtonOrder.Get();
  if (button) {
    button->Object().SetActive(true);
    RestarauntData* res = restarauntThis.Get();
    if (res && res->IsAutoBuy()) {
      // The cook hands ready orders over by itself: the button only shows it.
      if (auto* collider = button->Object().GetComponent<engine::Collider>()) collider->SetEnabled(false);
      if (auto* sprite = button->Object().GetComponent<engine::SpriteRenderer>()) sprite->sprite = objectOrder.Auto;
    }
  }
  isHaveOrderTrue = true;
  ShowOrderButton();
  // The click object may be unset, so listeners have to accept null.
  CheckToReadyCompleteOrder().Raise(objectOrder.ClickObject.Get());
}

void ClientNpcAI::ShowOrderButton() {
  ButtonOrder* button = objectOrder.ButtonOrder.Get();
  if (!button) return;
  button->SetCanClick(true);
  engine::Transform& t = button->GetTransform();
  // A hide still running would go on pulling the scale to 0 against this tween.
  engine::KillTweensOf(t);
  engine::DoScale(t, sizeToOrder, kButtonTime).SetEase(engine::Ease::OutExpo);
}

void ClientNpcAI::HideOrderButton() {
  ButtonOrder* button = objectOrder.ButtonOrder.Get();
  if (!button) return;
  engine::Transform& t = button->GetTransform();
  engine::KillTweensOf(t);
  // Clicks are refused at once, not when the shrinking ends 0.2 seconds later.
  button->SetCanClick(false);
  engine::DoScale(t, 0, kButtonTime).SetEase(engine::Ease::OutExpo);
}

// ---- handing over and being served ----

void ClientNpcAI::OrderButton_ClickAction() {
  // Once per order, and only from the seat: a second hand-over would take a
  // second dish from the stage for nothing.
  if (!seated_ || isOrderCook || isreverse || angry_) return;
  ResourceController* controller = ResourceController::Instance();
  RestarauntData* res = restarauntThis.Get();
  BaseResource* wanted = ordersNPC.Resource();
  if (!controller || !res || !wanted) return;
  BaseResource* dish = FirstFreeDish(*controller, *wanted, res->TierRestaraunt());
  // With each matching dish already in flight the tap has no effect, and the client keeps waiting.
  if (!dish) return;
  // The cook is looked up before the dish is touched, so that a restaurant without one does not
  // use the dish up.
  engine::SceneObject* cookObject = res->GetCook();
  CookNpcAI* cook = cookObject ? cookObject->GetComponent<CookNpcAI>() : nullptr;
  if (!cook) {
    engine::Log::Error("CLIENTS: the restaurant has no cook; the dish stays on the stage", Name());
    return;
  }
  dish->ImproveBuildingWithThisResource(*cook);
  res->AddCookQueue(indexPoint);
  // Makes CheckAllResource keep the ring stopped and CheckOrder ignore new dishes while the cook
  // works.
  isOrderCook = true;
  TutorialAction().Raise();
  isHaveOrderTrue = false;
  ScaleBubble(0, kBubbleHideTime);
  SetState(AnimationState::Happy);
}

// The first matching dish not already on its way to a cook: with two such
// dishes on the stage, two clients can be served one right after the other.
BaseResource* ClientNpcAI::FirstFreeDish(const ResourceController& controller, const BaseResource& wanted,
                                         StageTier stage) {
  BaseResource* first = controller.GetFirstResourceOnStage(wanted, stage);
  // The usual case ends here: nothing matches, or the first match is free. The full list is
  // searched only when that first dish is in flight.
  if (!first || !first->IsFlyToCook()) return first;
  auto all = controller.GetResourcesFromConcreteStageByTierAndType(wanted.tier, wanted.type, stage);
  if (!all) return nullptr;
  for (BaseResource* dish : *all)
    if (dish && !dish->IsFlyToCook()) return dish;
  return nullptr;
}

void ClientNpcAI::CompleteOrder() { CompleteOrderAction.Raise(); }

void ClientNpcAI::CallBack_CompleteOrder() {
  // A second completion must not pay again, because the client stays in the scene for
  // kServedLeaveDelay after the first.
  if (served_ || gone_) return;
  served_ = true;
  // Coins credited at once and the XP are one change of the save: one write.
  const SaveBatch payment;
  const engine::Transform& t = GetTransform();
  const glm::vec3 buttonPosition = ButtonPosition();
  ParticlesController* effects = ParticlesController::Registration();
  if (effects) {
    effects->InstantiateCoinGlowVfx(t.Position(), t.Rotation());
    effects->InstantiateStarsExplostion(t.Position(), t.Rotation());
  }
  PayForOrder(buttonPosition);
  const glm::quat identity(1, 0, 0, 0);
  if (effects) effects->InstantiateRandomEmodji(buttonPosition, identity);
  SetState(AnimationState::HaveOrder);
  engine::SceneObject* orb = effects ? effects->InstantiateXpOrbVfx(buttonPosition, identity) : nullptr;
  if (XpOrb* xpOrb = orb ? orb->GetComponent<XpOrb>() : nullptr) xpOrb->SetXpText(std::to_string(xpFromOrder));
  if (LevelController* levels = LevelController::Instance()) levels->GainXp(xpFromOrder);
  TimedRoutines::WaitAndDo(this, kServedLeaveDelay, [this] { GoBack(); });
}

// The coin hops between the client and the cook's place, then flies to the
// counter; the wallet is credited when it lands there.
void ClientNpcAI::PayForOrder(const glm::vec3& buttonPosition) {
  const BaseResource* dish = ordersNPC.Resource();
  const int price = dish ? dish->Price() : 0;
  // Holds the price by value and nothing of the client, because the coin may land after the client
  // has been destroyed.
  const auto credit = [price] {
    if (CoinUi* wallet = CoinUi::Instance()) wallet->AddCoin(price);
  };
  const engine::Transform& t = GetTransform();
  ParticlesController* effects = ParticlesController::Registration();
  engine::SceneObject* coinObject = effects ? effects->InstantiateCoinVfx(t.Position(), t.Rotation()) : nullptr;
  Coin* coin = coinObject ? coinObject->GetComponent<Coin>() : nullptr;
  if (!coin) {
    engine::Log::Warning("CLIENTS: no world coin to show the payment; the coins are credited at once", Name());
    // The payment must not depend on the effect: without a coin nothing would ever call credit.
    credit();
    return;
  }
  glm::vec3 hop = buttonPosition;
  if (PositionsForNPC* seat = Seat()) {
    engine::SceneObject* cookPoint = seat->CookPosition.Get();
    engine::SceneObject* npcPoint = seat->NpcPoint.Get();
    if (cookPoint && npcPoint) {
      // The midpoint of the two places: a cook at x = 2 and a client at x = 4 give a hop at x = 3.
      hop = (cookPoint->GetTransform().Position() + npcPoint->GetTransform().Position()) * 0.5f;
    }
  }
  coin->JumpToPos(hop, credit, price);
}

void ClientNpcAI::InstAngry() {
  if (gone_ || isreverse) return;
  // From now on new dishes and taps are ignored, so the client can no longer be served.
  angry_ = true;
  const glm::vec3 buttonPosition = ButtonPosition();
  if (engine::SceneObject* bubble = objectOrder.ObjectOrder.Get()) bubble->SetActive(false);
  if (ParticlesController* effects = ParticlesController::Registration()) {
    effects->InstantiateAngyEmodji(buttonPosition, GetTransform().Rotation());
  }
}

// ---- leaving ----

void ClientNpcAI::GoBack() {
  // Served and angry paths both end here; the restaurant sends one client per leaver.
  if (isreverse || gone_) return;
  isreverse = true;
  if (engine::NavMeshAgent* a = agent.Get()) {
    // The agent was disabled at the seat; it is enabled first and then released, the reverse of
    // Callback_GetCheckPoint.
    a->SetEnabled(true);
    a->isStopped = false;
  }
  isGo = true;
  // Still true from the seat. Left so, Move would take the seat for the end of the way out and
  // destroy the client there.
  isLastPoint = false;
  RestarauntData* res = restarauntThis.Get();
  if (res) {
    // The way out may use another path; without one the client goes back along its own.
    if (WaypointSystem* path = res->GetRandomWayPoint()) waypointToGo = path;
  }
  // Must come before SpawnAI below, so that the next client can find this seat free.
  ReleaseSeat();
  WaypointSystem* path = waypointToGo.Get();
  // The seat number gives way to a path index again, starting at the path's last point for Move to
  // count down.
  indexPoint = path ? path->GetLastId() : 0;
  if (engine::SceneObject* bubble = objectOrder.ObjectOrder.Get()) bubble->SetActive(false);
  SetState(AnimationState::Walk);
  // The old time dates from the walk in. After a wait of over 30 seconds WatchProgress would
  // otherwise see a stuck client at once.
  pointSetAt_ = Now();
  if (res) res->SpawnAI();
}

void ClientNpcAI::GoBackComplete() {
  // Set before anything else, so that callbacks arriving during the removal find the client gone
  // and return.
  gone_ = true;
  Unsubscribe();
  engine::Host::Current().Destroy(&Object());
}

void ClientNpcAI::DisableClickObject() {
  if (engine::SceneObject* click = objectOrder.ClickObject.Get()) click->SetActive(false);
}

// Actions added here run on CompleteOrder along with the client's own handler, and they are
// dropped when the client is destroyed.
engine::Connection ClientNpcAI::AddAction_CompleteOrder(std::function<void()> eventToComplete) {
  return CompleteOrderAction.Subscribe(std::move(eventToComplete));
}

void ClientNpcAI::OnDestroy() {
  Unsubscribe();
  // Covers a client destroyed without GoBack. After GoBack seatIndex_ is -1, so this second call
  // changes nothing.
  ReleaseSeat();
  GetOrder.Clear();
  CompleteOrderAction.Clear();
  // The tutorial listens to the first client only.
  TutorialAction().Clear();
}

// ---- helpers ----

PositionsForNPC* ClientNpcAI::Seat() const {
  RestarauntData* res = restarauntThis.Get();
  // Before a seat is chosen and after it is released the index is -1, so callers must expect null.
  // The result points into the restaurant's list; fetch it anew instead of storing it.
  if (!res || seatIndex_ < 0 || seatIndex_ >= static_cast<int>(res->positionsForNPCs.size())) return nullptr;
  return &res->positionsForNPCs[static_cast<size_t>(seatIndex_)];
}

// Frees the seat unless another client has taken it over (a shared seat).
void ClientNpcAI::ReleaseSeat() {
  // Looked up before the index is reset, because Seat() depends on it.
  PositionsForNPC* seat = Seat();
  seatIndex_ = -1;
  seated_ = false;
  if (!seat) return;
  engine::SceneObject* holder = seat->CheckClient();
  if (!holder || holder == &Object()) seat->SetClient(nullptr);
}

void ClientNpcAI::Unsubscribe() {
  addedConnection_.Disconnect();
  removedConnection_.Disconnect();
  clickConnection_.Disconnect();
}

void ClientNpcAI::ScaleBubble(float to, float seconds) {
  engine::SceneObject* bubble = objectOrder.ObjectOrder.Get();
  if (!bubble) return;
  // Stops earlier scaling, such as OnStart's one-second shrink, which would otherwise work against
  // this one.
  engine::KillTweensOf(bubble->GetTransform());
  engine::DoScale(bubble->GetTransform(), to, seconds).SetEase(engine::Ease::OutExpo);
}

void ClientNpcAI::TurnToFace(const glm::vec3& point, float seconds) {
  const float yaw = YawTowards(GetTransform().Position(), point);
  if (std::isnan(yaw)) return;
  engine::DoRotate(GetTransform(), glm::vec3(0, yaw, 0), seconds);
}

void ClientNpcAI::SetState(int state) {
  if (AnimationController* animation = animController.Get()) animation->SetState(state, true);
}

glm::vec3 ClientNpcAI::ButtonPosition() const {
  if (const ButtonOrder* button = objectOrder.ButtonOrder.Get()) return button->GetTransform().Position();
  // Without a button, effects appear two units above the client's position.
  return GetTransform().Position() + glm::vec3(0, 2, 0);
}

}  // namespace game
