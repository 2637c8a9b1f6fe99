#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "game/core/scene_singleton.h"
#include "game/core/stage_tier.h"

namespace game {

class CratePlatform;
class RestarauntData;

// The restaurants of the level in world order, and which one is in view. It
// also drives the switch buttons' money badge.
class PlayerRestarauntData : public SceneSingleton<PlayerRestarauntData> {
 public:
  std::vector<engine::Handle<RestarauntData>> restarauntDatas;
  int indexTemp = 0;

  template <class V>
  void Reflect(V& v) {
    v("restarauntDatas", restarauntDatas);
  }

  // Sets up every restaurant, in order.
  void SetupProperty();
  // Puts restaurant `index` in view and returns its crate platform (null when
  // there is no such restaurant or it has no platform).
  CratePlatform* CheckRestarauntPlatform(int index);
  // The restaurant after the first one of `tier`; null for the last or none.
  RestarauntData* GetRestarauntNext(StageTier tier) const;
  // The badge is on while some closed restaurant is out of view and the
  // coins cover the price of the first closed restaurant.
  void CheckMoneyForBuy(int coin);
  RestarauntData* RestarauntAt(int index) const;
  // The restaurant of a tier; null when the level has none.
  RestarauntData* RestarauntFor(StageTier tier) const;

 protected:
  void OnStart() override;

 private:
  void WarnAboutUnknownRecords() const;
};

}  // namespace game
