#pragma once
#include <deque>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tween/curve.h"
#include "game/core/improved_behaviour.h"
#include "game/core/routine_handle.h"
#include "game/resources/dish_receiver.h"
#include "game/restaurants/animation_controller.h"
#include "game/restaurants/positions_for_npc.h"

namespace game {

class ClientNpcAI;
class RestarauntData;

// A restaurant's cook. Handed-over dishes fly into its hands and their seats
// join its queue; it walks to each seat in turn, throws the dish to the client
// (who is served when it lands) and walks home when the queue is empty.
class CookNpcAI : public ImprovedBehaviour, public IDishReceiver {
 public:
  static constexpr float kTurnTime = 0.25f;
  static constexpr float kThrowPower = 2;
  static constexpr float kThrowTime = 0.5f;
  // A second carried dish sits this far above the first.
  static constexpr float kStackStep = 0.2f;

  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<RestarauntData> restarauntMain;
  PositionsForNPC startPos;
  float distanceMin = 0.5f;
  engine::Handle<engine::SceneObject> posForItem;
  engine::AnimationCurve curveForItem;
  engine::Handle<AnimationController> animController;
  // Seat indices of the restaurant, in the order they were handed over.
  std::deque<int> _transformPoint;
  std::deque<engine::Handle<engine::SceneObject>> itemCook;
  int nowPos = -1;
  engine::Handle<ClientNpcAI> npcAi;
  bool isGoBack = false;
  bool wait = true;
  bool isGoToClient = false;
  bool isMerge = false;
  bool isIdle = false;

  template <class V>
  void Reflect(V& v) {
    v("agent", agent);
    v("restarauntMain", restarauntMain);
    v("startPos", startPos);
    v("distanceMin", distanceMin);
    v("posForItem", posForItem);
    v("curveForItem", curveForItem);
    v("animController", animController);
    v("isMerge", isMerge);
    v("isIdle", isIdle);
  }

  engine::SceneObject* PosForItem() override { return posForItem.Get(); }
  void AddItem(engine::SceneObject& item) override;
  void AddPointToQueue(int seatIndex);
  void SetIdleStart();
  void SetDestination(engine::SceneObject& positionForNPC);
  virtual void GoBack();
  virtual void Move();

  // Standing at a seat with the dish for it, about to throw or throwing.
  bool IsServing() const { return serving_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void GetNextQueue();
  void SetOrder(bool state);
  void Throw(ClientNpcAI& client);
  void IdlePos(bool rotate);
  void WalkTo(const glm::vec3& point);
  PositionsForNPC* SeatAt(int index) const;
  void TurnTo(float yawDegrees);
  void SetState(int state);
  engine::Routine CheckClientRoutine();

  bool serving_ = false;
  // At nowPos with nothing in hand: waiting there for the dish to arrive.
  bool waitingForDish_ = false;
  RoutineHandlePtr checkClients_;
};

}  // namespace game
