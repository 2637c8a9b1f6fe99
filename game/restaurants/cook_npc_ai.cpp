/*
 * Drives a cook between its home and the seats through a set of flags. Seats and carried dishes
 * wait in two separate queues, and the seat being served gets the front dish, so both must be
 * filled in the same order. AddPointToQueue starts a walk if the cook is free, Move notices the
 * arrival, SetOrder faces the client and Throw sends the dish. When it lands, GetNextQueue picks
 * the next seat or sends the cook home. Move does nothing while wait is set, so a method that
 * starts a walk has to clear it.
 */
#include "game/restaurants/cook_npc_ai.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/transform_tweens.h"
#include "game/restaurants/client_npc_ai.h"
#include "game/restaurants/restaraunt_data.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CookNpcAI);

namespace {

constexpr float kReadyOrderPause = 2;
constexpr float kSeatPause = 1;

glm::vec3 PositionOf(const engine::Handle<engine::SceneObject>& point, const glm::vec3& fallback) {
  const engine::SceneObject* o = point.Get();
  return o ? o->GetTransform().Position() : fallback;
}

}  // namespace

// wait starts out true, which holds Move back; this walk home clears it, so arrivals are checked
// from here on.
void CookNpcAI::OnStart() { GoBack(); }

void CookNpcAI::OnUpdate() { Move(); }

// ---- the queue ----

void CookNpcAI::AddPointToQueue(int seatIndex) {
  if (!SeatAt(seatIndex)) {
    engine::Log::Error("CLIENTS: the cook was asked to serve seat " + std::to_string(seatIndex) +
                           ", which its restaurant does not have",
                       Name());
    return;
  }
  _transformPoint.push_back(seatIndex);
  // The seat being served is held in nowPos, not in the queue. If seats 2 and 0 are handed over, 2
  // is popped at once and starts the walk, while 0 finds isGoToClient set and stays queued until
  // the dish for 2 has landed.
  if (_transformPoint.size() > 1 || isGoToClient) return;
  nowPos = seatIndex;
  isGoBack = wait = isMerge = false;
  GetNextQueue();
  // Stays set until GetNextQueue finds the queue empty; until then new seats are only appended.
  isGoToClient = true;
}

void CookNpcAI::GetNextQueue() {
  serving_ = waitingForDish_ = false;
  if (_transformPoint.empty()) {
    GoBack();
    wait = false;
    isGoToClient = false;
    return;
  }
  nowPos = _transformPoint.front();
  _transformPoint.pop_front();
  const PositionsForNPC* seat = SeatAt(nowPos);
  // A seat that no longer exists, or has no cook position, falls back to the cook's own position,
  // so the cook stays put rather than heading for the world origin.
  WalkTo(PositionOf(seat ? seat->CookPosition : engine::Handle<engine::SceneObject>(), GetTransform().Position()));
  isGoBack = false;
  wait = false;
  SetState(AnimationState::HaveOrder);
}

void CookNpcAI::GoBack() {
  WalkTo(PositionOf(startPos.CookPosition, GetTransform().Position()));
  isGoBack = true;
  wait = false;
  SetState(AnimationState::Walk);
  isMerge = false;
}

void CookNpcAI::SetDestination(engine::SceneObject& positionForNPC) {
  WalkTo(positionForNPC.GetTransform().Position());
  wait = false;
  // Makes the arrival in Move a plain stop: no throw, even with a dish in hand, and no turn to the
  // home direction.
  isMerge = true;
  isGoBack = false;
  SetState(AnimationState::Walk);
}

void CookNpcAI::WalkTo(const glm::vec3& point) {
  engine::NavMeshAgent* a = agent.Get();
  if (!a) {
    // Without an agent the cook steps straight there: serving still goes on.
    GetTransform().SetPosition(point);
    return;
  }
  // SetOrder stops and disables the agent for a throw, so both are undone before it gets a new
  // destination.
  a->SetEnabled(true);
  a->isStopped = false;
  if (!a->SetDestination(point)) {
    engine::Log::Warning("CLIENTS: no walkable floor near the cook's next point; the cook is put there", Name());
    a->Warp(point);
  }
}

// ---- arriving ----

void CookNpcAI::Move() {
  if (wait) return;
  const engine::NavMeshAgent* a = agent.Get();
  const glm::vec3 target = a ? a->destination() : GetTransform().Position();
  // Both sides are squared: with distanceMin at 0.5 the cook has arrived once the squared distance
  // drops below 0.25. Without an agent the target is the cook's own position, so the distance is 0
  // and it arrives at once.
  if (glm::distance2(GetTransform().Position(), target) >= distanceMin * distanceMin) return;
  if (isMerge) IdlePos(false);
  if (!isGoBack && !wait && !isMerge && isGoToClient && !itemCook.empty()) SetOrder(true);
  if (!wait && !isMerge) {
    // At a seat before its dish: the dish's arrival resumes serving (AddItem).
    waitingForDish_ = !isGoBack && isGoToClient;
    IdlePos(true);
  }
}

void CookNpcAI::IdlePos(bool rotate) {
  SetState(AnimationState::Idle);
  // Keeps Move from handling the same arrival again on the next update.
  wait = true;
  if (!rotate) return;
  if (const engine::SceneObject* home = startPos.CookPosition.Get()) {
    TurnTo(engine::EulerFromQuat(home->GetTransform().Rotation()).y);
  }
}

// ---- serving ----

void CookNpcAI::SetOrder(bool state) {
  if (!state) return;
  wait = true;
  serving_ = true;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->isStopped = true;
    a->SetEnabled(false);
  }
  const PositionsForNPC* seat = SeatAt(nowPos);
  if (seat && seat->NpcPoint) {
    const glm::vec3 d = seat->NpcPoint->GetTransform().Position() - GetTransform().Position();
    // The yaw is measured from the z axis: a client at x 1, z 0 from the cook gives 90 degrees,
    // one at x 0, z 1 gives 0. Height is ignored, and a client on practically the same spot gives
    // no direction, so the turn is skipped.
    if (d.x * d.x + d.z * d.z > 1e-8f) TurnTo(glm::degrees(std::atan2(d.x, d.z)));
  }
  engine::SceneObject* clientObject = seat ? seat->CheckClient() : nullptr;
  ClientNpcAI* client = clientObject ? clientObject->GetComponent<ClientNpcAI>() : nullptr;
  // npcAi is the client last thrown to. Finding it here again counts as finding nobody, so it is
  // not thrown a second dish in a row.
  if (client && client != npcAi.Get()) {
    Throw(*client);
    return;
  }
  // Nobody to throw to: the seat's client has gone. Its dish goes with it, and
  // the cook moves on rather than standing here for ever.
  engine::Log::Warning("CLIENTS: the cook found seat " + std::to_string(nowPos) + " without its client; moving on",
                       Name());
  if (!itemCook.empty()) {
    if (engine::SceneObject* o = itemCook.front().Get()) engine::Host::Current().Destroy(o);
    itemCook.pop_front();
  }
  GetNextQueue();
}

void CookNpcAI::Throw(ClientNpcAI& client) {
  npcAi = &client;
  // The queue must not be empty here: Move checks that before SetOrder, and AddItem has just added
  // a dish.
  engine::Handle<engine::SceneObject> item = itemCook.front();
  itemCook.pop_front();
  SetState(AnimationState::Idle);
  engine::Handle<ClientNpcAI> target(&client);
  engine::Handle<CookNpcAI> self(this);
  // Runs when the flight ends, by which time the cook, the client or the dish may be gone; handles
  // let each be checked on its own.
  const auto landed = [self, target, item] {
    if (CookNpcAI* cook = self.Get()) {
      cook->GetNextQueue();
      cook->wait = false;
    }
    if (ClientNpcAI* c = target.Get()) c->CompleteOrder();
    if (engine::SceneObject* o = item.Get()) engine::Host::Current().Destroy(o);
  };
  engine::SceneObject* dish = item.Get();
  if (!dish) {
    landed();
    return;
  }
  dish->GetTransform().SetParent(nullptr, true);
  engine::Tween jump =
      engine::DoJump(dish->GetTransform(), client.GetTransform().Position(), kThrowPower, 1, kThrowTime);
  if (!curveForItem.Empty()) jump.SetEase(curveForItem);
  jump.OnComplete(landed);
}

void CookNpcAI::AddItem(engine::SceneObject& item) {
  engine::SceneObject* hand = posForItem.Get();
  if (!hand) {
    engine::Log::Error("CLIENTS: the cook has no carry point; the dish is not shown in its hands", Name());
    return;
  }
  engine::Transform& handTransform = hand->GetTransform();
  glm::vec3 at = handTransform.Position();
  if (!itemCook.empty() && itemCook.front())
    at = itemCook.front()->GetTransform().Position() + glm::vec3(0, kStackStep, 0);
  engine::SceneObject* copy = engine::Instantiate(item, at, handTransform.Rotation());
  if (!copy) return;
  copy->SetActive(true);
  copy->GetTransform().SetParent(&handTransform, true);
  itemCook.emplace_back(copy);
  SetState(AnimationState::HaveOrder);
  // Move does not look again once wait is set, so a dish that comes after the cook has to start
  // the throw itself. It must be in itemCook by now, since Throw takes it from there.
  if (waitingForDish_ && wait && !isGoBack && isGoToClient) {
    waitingForDish_ = false;
    SetOrder(true);
  }
}

// ---- automation ----

void CookNpcAI::SetIdleStart() {
  if (isIdle) return;
  isIdle = true;
  engine::Handle<CookNpcAI> self(this);
  checkClients_ = std::make_shared<RoutineHandle>(
      this, [self]() { return self ? self->CheckClientRoutine() : engine::Routine(); }, true);
}

engine::Routine CookNpcAI::CheckClientRoutine() {
  // The counter only grows and is wrapped by the seat count: with 3 seats, a count of 4 looks at
  // seat 1. The restaurant is fetched anew on each pass, as it may have gone during the pause.
  for (size_t seat = 0;; ++seat) {
    RestarauntData* res = restarauntMain.Get();
    const size_t seats = res ? res->positionsForNPCs.size() : 0;
    if (seats == 0) {
      // Every path through the loop has to wait, or it would spin without giving control back.
      co_await engine::WaitSeconds(kSeatPause);
      continue;
    }
    engine::SceneObject* clientObject = res->positionsForNPCs[seat % seats].CheckClient();
    ClientNpcAI* client = clientObject ? clientObject->GetComponent<ClientNpcAI>() : nullptr;
    if (client && client->IsHaveOrderTrue() && !client->IsOrderCook()) {
      client->OrderButton_ClickAction();
      co_await engine::WaitSeconds(kReadyOrderPause);
    } else {
      co_await engine::WaitSeconds(kSeatPause);
    }
  }
}

// ---- helpers ----

PositionsForNPC* CookNpcAI::SeatAt(int index) const {
  RestarauntData* res = restarauntMain.Get();
  if (!res || index < 0 || index >= static_cast<int>(res->positionsForNPCs.size())) return nullptr;
  // Points into the restaurant's own array, so it must not be kept across a change to that array's
  // size.
  return &res->positionsForNPCs[static_cast<size_t>(index)];
}

void CookNpcAI::TurnTo(float yawDegrees) { engine::DoRotate(GetTransform(), glm::vec3(0, yawDegrees, 0), kTurnTime); }

void CookNpcAI::SetState(int state) {
  if (AnimationController* animation = animController.Get()) animation->SetState(state, true);
}

}  // namespace game
