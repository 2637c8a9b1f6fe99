#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/data/array.h"
#include "engine/routines/routine.h"
#include "game/core/improved_behaviour.h"
#include "game/core/stage_tier.h"
#include "game/restaurants/positions_for_npc.h"

namespace game {

class CratePlatform;
class WaypointSystem;

// One restaurant world of the level: its crate platform, seats, client paths,
// client looks and cook. The first restaurant is always open; the others are
// bought once, from their level on. An open restaurant keeps one client coming
// per bought seat.
class RestarauntData : public ImprovedBehaviour {
 public:
  int price = 0;
  int levelNeedForOpen = 0;
  std::string restarauntSprite;
  std::string nameRestaraunt;
  engine::Array<PositionsForNPC> positionsForNPCs;
  std::vector<engine::Handle<WaypointSystem>> waypointSystems;
  // The cook's object; the cook's own behaviour comes with the cook.
  engine::Handle<engine::SceneObject> cook;
  StageTier tierRestaraunt = StageTier::FastFoodRestaurant;
  // Client templates (prefabs); one is picked for every client sent.
  std::vector<engine::Handle<engine::SceneObject>> clientNpcAIs;
  float timeToWaitSpawn = 0;
  engine::Handle<CratePlatform> restarauntPlatform;
  int autoPrice = 100;
  int lvlToAutoOpen = 3;
  bool isAutoBuy = false;
  bool isCheck = false;
  bool haveFree = false;

  template <class V>
  void Reflect(V& v) {
    v("price", price);
    v("levelNeedForOpen", levelNeedForOpen);
    v("restarauntSprite", restarauntSprite);
    v("nameRestaraunt", nameRestaraunt);
    v("positionsForNPCs", positionsForNPCs);
    v("waypointSystems", waypointSystems);
    v("cook", cook);
    v("tierRestaraunt", tierRestaraunt);
    v("clientNpcAIs", clientNpcAIs);
    v("timeToWaitSpawn", timeToWaitSpawn);
    v("restarauntPlatform", restarauntPlatform);
    v("autoPrice", autoPrice);
    v("lvlToAutoOpen", lvlToAutoOpen);
    v("isAutoBuy", isAutoBuy);
    v("isCheck", isCheck);
    v("haveFree", haveFree);
  }

  // Raised with the restaurant's tier once its purchase is saved.
  static engine::StaticEvent<StageTier>& OnAnyRestarauntOpened();

  int GetPrice() const { return price; }
  int LevelNeedForOpen() const { return levelNeedForOpen; }
  const std::string& GetSprite() const { return restarauntSprite; }
  const std::string& Getname() const { return nameRestaraunt; }
  engine::Array<PositionsForNPC>& PositionsForNPCs() { return positionsForNPCs; }
  StageTier TierRestaraunt() const { return tierRestaraunt; }
  CratePlatform* RestarauntPlatform() const;
  int AutoPrice() const { return autoPrice; }
  bool IsAutoBuy() const { return isAutoBuy; }
  // Also marks the save record when set.
  void IsAutoBuy(bool value);
  bool IsCheck() const { return isCheck; }
  // The open state lives in the save table; opening writes the document.
  bool restarauntIsOpen() const;
  void restarauntIsOpen(bool value);

  void Init();
  void CheckPlatform(bool state);
  void CratePlatform_CheckOpen();
  void BuyRestaraunt();
  void BuyAuto();
  void SpawnStart();
  void SpawnAI();
  void CheckRes();
  WaypointSystem* GetRandomWayPoint() const;
  // The seat for an arriving client; `indLook` reports its index.
  PositionsForNPC* PositionGet(int index, int& indLook);
  engine::SceneObject* GetPositionToRotate(int index) const;
  void AddCookQueue(int index);
  engine::SceneObject* GetCook() const { return cook.Get(); }
  void SetCheckPointState(int index);
  bool CheckForOpen() const;

 protected:
  void OnDestroy() override;

 private:
  void SeatBought(size_t seat);
  void AdoptSavedStates();
  void CheckPrices() const;
  void AllowCrateSales(bool allowed);
  void ShowAutomationOffer(int currentLevel);
  bool NextIsOpen() const;
  engine::Routine SendClientLater();
  // Creates the client of one visit; the client's behaviour comes with the clients.
  void CreateClient(WaypointSystem& path, engine::SceneObject& clientTemplate);
  PositionsForNPC* SeatAt(int index);
  const PositionsForNPC* SeatAt(int index) const;

  bool isInitialised_ = false;
};

}  // namespace game
