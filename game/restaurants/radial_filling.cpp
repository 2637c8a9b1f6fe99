#include "game/restaurants/radial_filling.h"

#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/scene/component_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/core/timed_routines.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RadialFilling);

void RadialFilling::FillByTimer(float timer, std::function<void()> afterTimeEvent,
                                std::function<void()> beforeTimeEvent, bool again) {
  engine::SpriteRenderer* ring = background.Get();
  if (!ring) {
    LogNoRing();
    return;
  }
  if ((fillRoutine && !again) || !ring->Object().ActiveInHierarchy()) return;
  // A fill started again replaces the one under way rather than racing it.
  if (fillRoutine) StopFill();
  StartColorTween(timer, std::move(afterTimeEvent), std::move(beforeTimeEvent));
  engine::Handle<RadialFilling> self(this);
  fillRoutine = TimedRoutines::Lerp(this, timer, 0, kFullArc, [self](float degrees) {
    if (RadialFilling* filling = self.Get()) filling->SetArc(degrees);
  });
}

void RadialFilling::StartColorTween(float timer, std::function<void()> afterTimeEvent,
                                    std::function<void()> beforeTimeEvent) {
  engine::Handle<RadialFilling> self(this);
  engine::Handle<engine::SpriteRenderer> ring = background;
  engine::DoValue(0, 1, timer,
                  [self, ring](float k) {
                    RadialFilling* filling = self.Get();
                    engine::SpriteRenderer* sprite = ring.Get();
                    if (filling && sprite) sprite->color = filling->colorBackgroundFill.Evaluate(k);
                  })
      .SetTarget(ring.Get())
      .OnComplete([self, after = std::move(afterTimeEvent), before = std::move(beforeTimeEvent)]() mutable {
        // The arc's routine may have its last step still to come, and the
        // before-event may hide the ring: a completed fill shows full now.
        if (RadialFilling* filling = self.Get()) filling->SetArc(kFullArc);
        if (before) before();
        RadialFilling* filling = self.Get();
        if (!filling || !after) return;
        // A tween, not a routine of the ring: hiding the bubble in the
        // before-event must not lose the after-event. It dies with the ring.
        engine::DoValue(0, 1, kAfterFillDelay, [](float) {}).SetTarget(filling).OnComplete(std::move(after));
      });
}

void RadialFilling::FillByCount(float counNow, float countMax) {
  if (countMax == 0) {
    engine::Log::Warning("CLIENTS: a ring filled by count with a zero maximum; left as it was", Name());
    return;
  }
  SetArc(kFullArc / countMax * counNow);
}

void RadialFilling::StopFill() {
  if (engine::SpriteRenderer* ring = background.Get()) engine::KillTweensOf(ring);
  if (fillRoutine) {
    fillRoutine->Stop();
    fillRoutine.reset();
  }
}

float RadialFilling::Arc() const {
  const engine::SpriteRenderer* ring = background.Get();
  return ring ? ring->material.GetFloat(engine::material_property::kArcDegrees) : 0;
}

void RadialFilling::SetArc(float degrees) {
  if (engine::SpriteRenderer* ring = background.Get()) {
    ring->material.SetFloat(engine::material_property::kArcDegrees, degrees);
  } else {
    LogNoRing();
  }
}

void RadialFilling::LogNoRing() const {
  engine::Log::Warning("CLIENTS: the ring has no background sprite; nothing to fill", Name());
}

}  // namespace game
