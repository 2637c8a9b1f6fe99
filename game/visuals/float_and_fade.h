#pragma once
#include "game/core/improved_behaviour.h"

namespace game {

// A small pop for sprite effects: grows in with a little overshoot, floats up
// and fades out over its time.
class FloatAndFade : public ImprovedBehaviour {
 public:
  float rise = 1;
  float time = 1;
  float popScale = 1.3f;

  template <class V>
  void Reflect(V& v) {
    v("rise", rise);
    v("time", time);
    v("popScale", popScale);
  }

 protected:
  void OnEnable() override;
};

// Bakes the pictures the game draws from emoji and procedural shapes, once per run.
void BakeGamePictures();

}  // namespace game
