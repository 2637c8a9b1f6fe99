/*
 * Remembers each copy's scale at creation and restores it on reuse, killing tweens first so that
 * none overwrites it.
 */
#include "game/economy/flying_coin.h"

#include "engine/scene/component_types.h"
#include "engine/tween/tween_system.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlyingCoin);

void FlyingCoin::OnCreate() { restScale_ = GetTransform().LocalScale(); }

void FlyingCoin::OnObjectReuse() {
  PoolObject::OnObjectReuse();
  engine::KillTweensOf(GetTransform());
  GetTransform().SetLocalScale(restScale_);
}

}  // namespace game
