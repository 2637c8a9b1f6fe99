/*
 * Runs one coin's hop as a tween and passes on the payment callback that came with it. JumpToPos
 * stores the callback and raises `pending_`. The end of the tween, a second JumpToPos or OnDestroy
 * then calls HandOver, which sends callback and amount to the animator, or runs the callback
 * directly when there is none. Since HandOver lowers `pending_` first, a payment goes out at most
 * once, whichever of them comes first.
 */
#include "game/economy/coin.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/economy/coins_animator.h"
#include "game/economy/particles_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Coin);

namespace {

glm::vec3 ScreenPositionOf(const glm::vec3& world, const std::string& context) {
  if (engine::Camera* camera = engine::Camera::Main()) return camera->WorldToScreenPoint(world);
  engine::Log::Warning("COINS: no main camera; the coins start from the middle of the screen", context);
  return glm::vec3(engine::ui::CurrentScreenSize() * 0.5f, 0);
}

}  // namespace

void Coin::JumpToPos(glm::vec3 position, std::function<void()> endJump, int coinCount) {
  if (pending_) {
    engine::Log::Warning("COINS: a second hop for a coin already hopping; the first flies now", Name());
    // The old tween must go before the new hop: its completion would hand over the second payment
    // early and destroy the coin in mid-air.
    engine::KillTweensOf(GetTransform());
    HandOver();
  }
  pending_ = true;
  endJump_ = std::move(endJump);
  coinCount_ = coinCount;
  GetTransform().SetLocalScale(glm::vec3(kJumpScale));
  // One jump that ends 1 unit above `position`: (4, 0, 2) ends at (4, 1, 2), and the screen flight
  // starts from there.
  engine::DoJump(GetTransform(), position + glm::vec3(0, kJumpHeight, 0), kJumpPower, 1, kJumpDuration)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([this] {
        HandOver();
        if (auto* effects = ParticlesController::Instance()) {
          effects->InstantiateGoldCoinsExplosion(GetTransform().Position(), GetTransform().Rotation());
        }
        engine::Host::Current().Destroy(&Object());
      });
}

void Coin::HandOver() {
  if (!pending_) return;
  pending_ = false;
  // Taken into a local so that both members are clear before the callback runs; a moved-from
  // std::function has no specified state, hence the reset.
  std::function<void()> endJump = std::move(endJump_);
  endJump_ = {};
  if (CoinsAnimator* animator = CoinsAnimator::Instance()) {
    animator->Animate(ScreenPositionOf(GetTransform().Position(), Name()), std::move(endJump), coinCount_);
  } else if (endJump) {
    endJump();  // no flight to show, but the payment still arrives
  }
}

// Removed mid-hop (its scene unloading): the flight still carries the payment,
// unless the animator is going away too, when nobody is left to be paid.
void Coin::OnDestroy() {
  CoinsAnimator* animator = CoinsAnimator::Registration();
  if (animator && !animator->Object().IsDestroying()) HandOver();
  pending_ = false;
}

}  // namespace game
