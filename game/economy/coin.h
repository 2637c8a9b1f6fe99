#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "game/core/improved_behaviour.h"

namespace game {

// A coin in the world: it hops up where money was paid, then hands over to a
// screen flight to the coin counter and removes itself. If it is destroyed
// before the hop ends it hands over at once, so the payment is never lost.
class Coin : public ImprovedBehaviour {
 public:
  static constexpr float kJumpScale = 1.2f;
  static constexpr float kJumpHeight = 1;
  static constexpr float kJumpPower = 2;
  static constexpr float kJumpDuration = 1;

  float timeToReachCoinBar = 1;

  void JumpToPos(glm::vec3 position, std::function<void()> endJump, int coinCount);
  bool IsJumping() const { return pending_; }

 protected:
  void OnDestroy() override;

 private:
  void HandOver();

  bool pending_ = false;
  std::function<void()> endJump_;
  int coinCount_ = 0;
};

}  // namespace game
