#pragma once
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "game/core/improved_behaviour.h"

namespace game {

// Two confetti bursts from the screen's sides, shown when a restaurant is bought.
class ConfettiPanel : public ImprovedBehaviour {
 public:
  engine::Handle<engine::ParticleSystem> leftConfetti;
  engine::Handle<engine::ParticleSystem> rightConfetti;

  void Show();

  template <class V>
  void Reflect(V& v) {
    v("leftConfetti", leftConfetti);
    v("rightConfetti", rightConfetti);
  }

 protected:
  void OnStart() override;
};

}  // namespace game
