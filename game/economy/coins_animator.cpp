/*
 * Flies pooled coins to a counter on the screen and runs the caller's completion afterwards.
 * Animate records a flight in `flights_` and starts AnimateRoutine, which takes the coins, runs
 * one ProcessCoinRoutine for each and waits for them all. A coin pops up, settles its scale, flies
 * and goes back to the pool. Finish closes a flight: it removes the record before the completion
 * runs, so the normal end and OnDisable cannot both complete the same one.
 */
#include "game/economy/coins_animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/core/extensions.h"
#include "game/core/pool_manager.h"
#include "game/economy/large_numbers_formater.h"
#include "game/economy/set_text_coin.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CoinsAnimator);

namespace {

// Uniform over the disc: the root of a uniform radius spreads points evenly.
glm::vec2 RandomInsideUnitCircle() {
  const float angle = engine::GameRandom().Range(0.0f, glm::two_pi<float>());
  const float distance = std::sqrt(engine::GameRandom().Value());
  return {distance * std::cos(angle), distance * std::sin(angle)};
}

}  // namespace

float CoinsAnimator::ScreenCoefficient() { return engine::ui::CurrentScreenSize().x / kReferenceWidth; }

void CoinsAnimator::Animate(glm::vec3 spawnPosition, std::function<void()> onComplete, int coinCounts) {
  auto flight = std::make_shared<Flight>();
  flight->onComplete = std::move(onComplete);
  flights_.push_back(flight);
  if (StartRoutine(AnimateRoutine(flight, spawnPosition, coinCounts))) return;
  if (Object().IsDestroying()) {
    // The scene is going away: whoever asked may be gone as well.
    flights_.pop_back();
    return;
  }
  engine::Log::Warning("COINS: the animator is off; the flight completes without coins", Name());
  Finish(flight);
}

engine::Routine CoinsAnimator::AnimateRoutine(std::shared_ptr<Flight> flight, glm::vec3 spawnPosition, int coinCounts) {
  co_await engine::WaitRealSeconds(delayTime);
  std::vector<engine::Routine> coins;
  if (CanShowCoins()) {
    for (int i = 0; i < count; ++i) {
      // A failed take ends the loop with the coins taken so far; a flight with none still reaches
      // Finish.
      if (!TakeCoin(*flight, coinCounts)) break;
      // The coins set off one frame apart: the first waits 1 frame, the third 3.
      coins.push_back(ProcessCoinRoutine(flight->coins.back(), spawnPosition, i + 1));
    }
  }
  co_await Extensions::WaitAll(*this, std::move(coins));
  Finish(flight);
}

bool CoinsAnimator::CanShowCoins() {
  if (!target) {
    engine::Log::Error("COINS: no coin counter in 'target'; coins are credited without a flight", Name());
    return false;
  }
  if (!coinTemplate) {
    engine::Log::Error("COINS: no coin in 'coinTemplate'; coins are credited without a flight", Name());
    return false;
  }
  PoolManager* pools = PoolManager::Instance();
  if (!pools) return false;
  if (!pools->HasPool(coinTemplate->Object())) {
    engine::Log::Info("COINS: no pool for '" + coinTemplate->Object().Name() + "' yet; making one", Name());
    pools->CreatePool(coinTemplate->Object(), std::max(count, 1));
  }
  return true;
}

// Needs CanShowCoins to have passed with no wait in between: pools, template and target are used
// here without a check. Each coin carries the flight's full amount, so 1500 reads +1.50K on each.
bool CoinsAnimator::TakeCoin(Flight& flight, int coinCounts) {
  PoolObject* coin = PoolManager::Instance()->ReuseObject(*coinTemplate, *target);
  if (!coin) return false;
  flight.coins.emplace_back(coin);
  if (auto* label = coin->Object().GetComponent<SetTextCoin>()) {
    label->SetText(LargeNumbersFormater::FormatNumber(coinCounts, "N0", "N2"));
  }
  return true;
}

// The steps wait in this routine itself: a nested routine would add a frame
// to each step and put the coins' timing off.
engine::Routine CoinsAnimator::ProcessCoinRoutine(FlightCoin coin, glm::vec3 spawnPosition, int waitFrames) {
  for (int frame = 0; frame < waitFrames; ++frame) co_await engine::NextFrame();
  // The pool may have taken the coin during the wait, so ownership is tested again after each one;
  // ReturnToPool makes the last test itself.
  if (!IsOurs(coin)) co_return;
  co_await engine::WaitSeconds(PopUpCoin(coin, spawnPosition));
  if (!IsOurs(coin)) co_return;
  SettleCoinScale(coin);
  co_await engine::WaitSeconds(MoveToDestination(coin));
  ReturnToPool(coin);
}

float CoinsAnimator::PopUpCoin(const FlightCoin& coin, glm::vec3 spawnPosition) {
  // On a 1440-wide screen the coefficient is 1.333, so a radius of 120 spreads the coins up to 160
  // pixels from the start.
  const glm::vec2 p = RandomInsideUnitCircle() * radius * ScreenCoefficient();
  engine::Transform& placed = coin->GetTransform();
  placed.SetPosition(spawnPosition);
  engine::DoMove(placed, spawnPosition + glm::vec3(p.x, p.y, 0), popUpTime).SetEase(popupEase);
  return popUpTime;
}

// Not waited for: the scale tween takes 0.7 s at the default `popUpTime` and runs on into the
// flight. ReturnToPool kills whatever is left of it.
void CoinsAnimator::SettleCoinScale(const FlightCoin& coin) {
  engine::Transform& popped = coin->GetTransform();
  popped.SetLocalScale(glm::vec3(1.5f));
  engine::DoScale(popped, 1.25f, 2 * popUpTime).SetEase(engine::Ease::OutElastic);
}

// The speed grows with the screen, so a flight lasts equally long on each width: 1500 pixels at
// 1000 per second and 3000 at 2000 both take 1.5 s, plus `moveDelay`. The destination is read
// once, so a counter that moves later is not followed.
float CoinsAnimator::MoveToDestination(const FlightCoin& coin) {
  if (!target) return 0;
  const glm::vec3 destination = target->GetTransform().Position();
  engine::Transform& flying = coin->GetTransform();
  const float speed = moveSpeed * ScreenCoefficient();
  if (speed <= 0) engine::Log::Error("COINS: 'moveSpeed' must be above 0; the coin arrives at once", Name());
  const float duration = speed > 0 ? glm::distance(flying.Position(), destination) / speed : 0;
  engine::DoMove(flying, destination, duration).SetEase(moveEase).SetDelay(moveDelay);
  return duration + moveDelay;
}

bool CoinsAnimator::IsOurs(const FlightCoin& coin) const {
  const PoolObject* p = coin.Get();
  return p && p->Object().ActiveSelf();
}

void CoinsAnimator::ReturnToPool(const FlightCoin& coin) {
  if (!IsOurs(coin)) return;
  engine::KillTweensOf(coin->GetTransform());
  coin->Destroy();
}

// `flight` must not refer to the element inside `flights_`, because the erase would leave it
// dangling; the callers pass their own copy.
void CoinsAnimator::Finish(const std::shared_ptr<Flight>& flight) {
  auto it = std::find(flights_.begin(), flights_.end(), flight);
  if (it == flights_.end()) return;  // already completed
  flights_.erase(it);
  for (const FlightCoin& coin : flight->coins) ReturnToPool(coin);
  if (flight->onComplete) flight->onComplete();
}

// Switching the animator off stops its routines; the flights under way are
// completed now rather than lost. When it is being destroyed the game or its
// scene is closing, and the callers may already be gone: nothing is called.
void CoinsAnimator::OnDisable() {
  if (Object().IsDestroying()) {
    flights_.clear();
    return;
  }
  // A copy, since Finish erases from `flights_` and a completion may call Animate again.
  const std::vector<std::shared_ptr<Flight>> underWay = flights_;
  for (const auto& flight : underWay) Finish(flight);
}

}  // namespace game
