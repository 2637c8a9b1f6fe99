#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"
#include "game/core/pool_object.h"
#include "game/core/scene_singleton.h"

namespace game {

// Coin flights on the screen interface: coins pop up where money was made, fly
// to the coin counter, and the caller's completion (the crediting) runs once
// the last one has arrived. Lengths and speeds are in pixels of a 1080-wide
// screen and scale with the real width. A flight whose coins cannot be shown
// (no counter, no template, the animator switched off) still completes, so no
// earning is ever lost.
class CoinsAnimator : public SceneSingleton<CoinsAnimator> {
 public:
  static constexpr float kReferenceWidth = 1080;

  engine::Handle<engine::SceneObject> target;
  engine::Handle<PoolObject> coinTemplate;
  float radius = 120;
  float delayTime = 0;
  float popUpTime = 0.35f;
  float moveDelay = 0.1f;
  engine::Ease popupEase = engine::Ease::OutBack;
  engine::Ease moveEase = engine::Ease::InQuad;
  float moveSpeed = 1000;
  int32_t count = 1;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("coinTemplate", coinTemplate);
    v("radius", radius);
    v("delayTime", delayTime);
    v("popUpTime", popUpTime);
    v("moveDelay", moveDelay);
    v("popupEase", popupEase);
    v("moveEase", moveEase);
    v("moveSpeed", moveSpeed);
    v("count", count);
  }

  // spawnPosition is a screen position in pixels; its depth is carried along.
  void Animate(glm::vec3 spawnPosition, std::function<void()> onComplete, int coinCounts);
  // Screen width / 1080.
  static float ScreenCoefficient();
  size_t FlightsUnderWay() const { return flights_.size(); }

 protected:
  void OnDisable() override;

 private:
  // A coin taken for one flight, by handle: the pool may take it back behind
  // the flight's back (at a level change) and hand it to another flight, and
  // a returned coin's handles read as gone.
  using FlightCoin = engine::Handle<PoolObject>;
  struct Flight {
    std::function<void()> onComplete;
    std::vector<FlightCoin> coins;
  };

  engine::Routine AnimateRoutine(std::shared_ptr<Flight> flight, glm::vec3 spawnPosition, int coinCounts);
  engine::Routine ProcessCoinRoutine(FlightCoin coin, glm::vec3 spawnPosition, int waitFrames);
  // Each starts its tweens and returns how long to wait for them.
  float PopUpCoin(const FlightCoin& coin, glm::vec3 spawnPosition);
  float MoveToDestination(const FlightCoin& coin);
  void SettleCoinScale(const FlightCoin& coin);

  bool CanShowCoins();
  bool TakeCoin(Flight& flight, int coinCounts);
  bool IsOurs(const FlightCoin& coin) const;
  void ReturnToPool(const FlightCoin& coin);
  void Finish(const std::shared_ptr<Flight>& flight);

  std::vector<std::shared_ptr<Flight>> flights_;
};

}  // namespace game
