#pragma once
#include <functional>

#include "engine/core/handle.h"
#include "engine/render/color_gradient.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/improved_behaviour.h"
#include "game/core/routine_handle.h"

namespace game {

// A ring that fills round its centre: the patience ring of a client's order
// and the fill of a cook's money sign. The filled angle is the "_Arc1"
// property (degrees) of the ring sprite's material; a timed fill also takes
// the ring's colour through a gradient.
class RadialFilling : public ImprovedBehaviour {
 public:
  static constexpr float kFullArc = 360;
  // From a completed fill to its after-event.
  static constexpr float kAfterFillDelay = 2;

  engine::Handle<engine::SpriteRenderer> background;
  engine::ColorGradient colorBackgroundFill;
  // The running fill; stays set after the fill completes, until StopFill.
  RoutineHandlePtr fillRoutine;

  template <class V>
  void Reflect(V& v) {
    v("background", background);
    v("colorBackgroundFill", colorBackgroundFill);
  }

  // Fills the ring over `timer` seconds. On completion `beforeTimeEvent` runs,
  // then `afterTimeEvent` two seconds later. Ignored while a fill is set and
  // `again` is off, and while the ring's object is hidden.
  void FillByTimer(float timer, std::function<void()> afterTimeEvent, std::function<void()> beforeTimeEvent,
                   bool again);
  void FillByCount(float counNow, float countMax);
  // Stops a running fill where it is. The after-event of a fill that has
  // already completed still comes.
  void StopFill();

  // The filled angle in degrees; 0 without a ring.
  float Arc() const;

 private:
  void SetArc(float degrees);
  void StartColorTween(float timer, std::function<void()> afterTimeEvent, std::function<void()> beforeTimeEvent);
  void LogNoRing() const;
};

}  // namespace game
