#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/improved_behaviour.h"
#include "game/restaurants/animation_controller.h"
#include "game/restaurants/button_order.h"
#include "game/restaurants/order.h"
#include "game/restaurants/radial_filling.h"

namespace game {

class ResourceController;
class RestarauntData;
class WaypointSystem;
struct PositionsForNPC;

// A client of a restaurant: walks in along a path, takes a free seat, orders
// one dish and waits. While a matching dish lies on the stage its order button
// can be tapped; the dish then flies to the cook, who brings it. A served
// client pays the dish's price and XP and leaves a second later; one whose
// patience ring fills up turns angry and leaves unpaid two seconds later.
class ClientNpcAI : public ImprovedBehaviour {
 public:
  // Arrival distance at the seat and on the way out.
  static constexpr float kLastPointDistance = 1.01f;
  static constexpr float kServedLeaveDelay = 1;
  // A client that has not reached its next point in this long is put there,
  // so a point no path reaches never keeps a client (and its seat) forever.
  static constexpr float kStuckSeconds = 30;

  // The bubble over the client's head.
  struct OrderObjects {
    engine::Handle<engine::SceneObject> ObjectOrder;
    engine::Handle<RadialFilling> Background;
    engine::Handle<engine::SpriteRenderer> SpriteOder;
    engine::Handle<game::ButtonOrder> ButtonOrder;
    engine::Handle<engine::SceneObject> ClickObject;
    std::string Auto;
    std::string NonAuto;

    template <class V>
    void Reflect(V& v) {
      v("ObjectOrder", ObjectOrder);
      v("Background", Background);
      v("SpriteOder", SpriteOder);
      v("ButtonOrder", ButtonOrder);
      v("ClickObject", ClickObject);
      v("Auto", Auto);
      v("NonAuto", NonAuto);
    }
  };

  engine::Handle<engine::NavMeshAgent> agent;
  float distanceMin = kLastPointDistance;
  OrderObjects objectOrder;
  engine::Handle<AnimationController> animController;
  float timeToGoBack = 40;
  glm::vec3 sizeToOrder{0.77019f, 0.77019f, 0.77019f};
  int32_t xpFromOrder = 0;
  int32_t indexPoint = 0;
  bool isGo = true;
  bool isLastPoint = false;
  bool isreverse = false;
  bool isHaveOrderTrue = false;
  bool isOrderCook = false;
  Order ordersNPC;
  engine::Handle<RestarauntData> restarauntThis;
  engine::Handle<WaypointSystem> waypointToGo;

  engine::Event<> GetOrder;
  engine::Event<> CompleteOrderAction;
  static engine::StaticEvent<>& TutorialAction();
  static engine::StaticEvent<engine::SceneObject*>& CheckToReadyCompleteOrder();

  template <class V>
  void Reflect(V& v) {
    v("agent", agent);
    v("distanceMin", distanceMin);
    v("objectOrder", objectOrder);
    v("animController", animController);
    v("timeToGoBack", timeToGoBack);
    v("xpFromOrder", xpFromOrder);
  }

  bool IsHaveOrderTrue() const { return isHaveOrderTrue; }
  bool IsOrderCook() const { return isOrderCook; }
  void IsOrderCook(bool value) { isOrderCook = value; }

  void Init(RestarauntData& res, WaypointSystem& waypoint);
  virtual void Move();
  void OrderButton_ClickAction();
  void CompleteOrder();
  void CheckOrder(BaseResource* resource);
  void CheckAllResource();
  void SetNewOrder(StageTier tier);
  virtual void GoBack();
  void DisableClickObject();
  engine::Connection AddAction_CompleteOrder(std::function<void()> eventToComplete);

  // The seat this client holds (chosen at the end of its path), or -1.
  int SeatIndex() const { return seatIndex_; }
  bool IsSeated() const { return seated_; }
  bool IsLeaving() const { return isreverse; }
  bool IsAngry() const { return angry_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void CallBack_CheckOrder();
  void CallBack_CompleteOrder();
  void Callback_GetCheckPoint();
  void InstAngry();
  void GoBackComplete();
  void PayForOrder(const glm::vec3& buttonPosition);
  static BaseResource* FirstFreeDish(const ResourceController& controller, const BaseResource& wanted, StageTier stage);

  // The point of path position `indexPoint`; updates isLastPoint and, for a
  // seat, indexPoint. Null when the path or the point is missing.
  engine::SceneObject* NextPathPoint();
  void WalkTo(engine::SceneObject* point);
  bool InRange() const;
  void WatchProgress();
  PositionsForNPC* Seat() const;
  void ShowOrderButton();
  void HideOrderButton();
  void ScaleBubble(float to, float seconds);
  void TurnToFace(const glm::vec3& point, float seconds);
  void SetState(int state);
  void ReleaseSeat();
  void Unsubscribe();
  glm::vec3 ButtonPosition() const;

  bool started_ = false;
  int seatIndex_ = -1;
  bool seated_ = false;
  bool served_ = false;
  bool angry_ = false;
  bool gone_ = false;
  // The point walked to, on the floor when an agent walks there.
  glm::vec3 destination_{0};
  double pointSetAt_ = 0;
  engine::ScopedConnection addedConnection_, removedConnection_, clickConnection_;
};

}  // namespace game
