#pragma once
#include <glm/glm.hpp>

#include "game/core/pool_object.h"

namespace game {

// The pooled screen coin of a coin flight. Every copy leaves its pool as it
// was made: no tween of an earlier flight still on it, its own scale again.
class FlyingCoin : public PoolObject {
 public:
  void OnObjectReuse() override;

 protected:
  void OnCreate() override;

 private:
  glm::vec3 restScale_{1};
};

}  // namespace game
