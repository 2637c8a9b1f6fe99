/*
 * Builds the timed actions of the game, such as delays, repeats and interpolations, as coroutines
 * run through routine handles. Each public function copies its arguments into a factory, then
 * either starts it at once or makes it a chain step that starts now only when it is the head. The
 * Lerp and ScaleTo variants all end in Interpolate, which drives a step function with a curved
 * fraction, so timing rules are changed there for all of them.
 */
#include "game/core/timed_routines.h"

#include "engine/core/host.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

float FrameTime() { return engine::Host::Current().GetClock().DeltaTime(); }

// Coroutine parameters are taken by value: the frame keeps its own copy of the action and does not
// depend on the lambda that created it.
engine::Routine AfterNextFrame(std::function<void()> action) {
  co_await engine::NextFrame();
  if (action) action();
}

engine::Routine AfterSeconds(float time, std::function<void()> action) {
  co_await engine::WaitSeconds(time);
  if (action) action();
}

// Waits before each action. Three repetitions at 0.5 s call action with 0, 1 and 2 at roughly 0.5,
// 1 and 1.5 s, then onEnd; zero repetitions go straight to onEnd.
engine::Routine Counted(int repetitions, float interval, std::function<void(int)> action, std::function<void()> onEnd) {
  for (int i = 0; i < repetitions; ++i) {
    co_await engine::WaitSeconds(interval);
    if (action) action(i);
  }
  if (onEnd) onEnd();
}

// Acts first and waits afterwards, unlike Counted. It has no end of its own, so it lasts until the
// handle or the host stops it.
engine::Routine Endless(float interval, std::function<void(int)> action) {
  for (int i = 0;; ++i) {
    if (action) action(i);
    co_await engine::WaitSeconds(interval);
  }
}

RoutineHandlePtr Started(engine::Component* host, RoutineFactory factory) {
  return std::make_shared<RoutineHandle>(host, std::move(factory), true);
}

// Writes only the components named by the axis; the others keep their value.
glm::vec3 ApplyAxis(glm::vec3 current, glm::vec3 value, TimedRoutines::Axis axis) {
  using A = TimedRoutines::Axis;
  const bool x = axis == A::X || axis == A::XY || axis == A::XZ || axis == A::ALL;
  const bool y = axis == A::Y || axis == A::XY || axis == A::YZ || axis == A::ALL;
  const bool z = axis == A::Z || axis == A::XZ || axis == A::YZ || axis == A::ALL;
  return {x ? value.x : current.x, y ? value.y : current.y, z ? value.z : current.z};
}

// The starting scale is read when the step is built, not when it first runs, so a later chain step
// still starts from the scale at the time of the call.
std::function<void(float)> ScaleStep(engine::Transform& transform, glm::vec3 target, TimedRoutines::Axis axis) {
  engine::Handle<engine::SceneObject> object(&transform.Object());
  const glm::vec3 from = transform.LocalScale();
  return [object, from, target, axis](float k) {
    engine::SceneObject* o = object.Get();
    // The object may be destroyed while the routine still runs on another host; the step then does
    // nothing.
    if (!o) return;
    engine::Transform& t = o->GetTransform();
    // Untouched axes are read afresh each time, so two routines can scale different axes of one
    // object. From 1 to 2 on X, a k of 0.5 writes x = 1.5 and keeps the present y and z.
    t.SetLocalScale(ApplyAxis(t.LocalScale(), from + (target - from) * k, axis));
  };
}

TimedRoutines::Settings Or(const TimedRoutines::Settings* s) { return s ? *s : TimedRoutines::Settings(); }

}  // namespace

TimedRoutines::Settings::Settings(bool invokeOnce, float d, bool pp, bool rep, float iv,
                                  const engine::AnimationCurve* c)
    : invokeOnceBeforeDelay(invokeOnce),
      delay(d),
      pingPong(pp),
      repeat(rep),
      interval(iv),
      curve(c && !c->Empty() ? *c : LinearCurve()) {}

engine::Routine TimedRoutines::Interpolate(float time, std::function<void(float)> step, std::function<void()> onEnd,
                                           Settings s) {
  // The references point to parameters held in the coroutine frame, so they stay valid across
  // every co_await.
  const auto at = [&](float fraction) { step(s.curve.Evaluate(fraction)); };
  if (s.delay > 0) {
    // Shows the starting value during the delay; otherwise the target keeps its old state until
    // the delay is over.
    if (s.invokeOnceBeforeDelay) at(0);
    co_await engine::WaitSeconds(s.delay);
  }
  do {
    float t = 0;
    // With time 1 and frames of 0.4 s the fractions are 0, 0.4 and 0.8; t then reaches 1.2 and the
    // loop ends. A time of zero skips the loop, and so the division.
    while (t < time) {
      at(t / time);
      co_await engine::NextFrame();
      t += FrameTime();
    }
    if (!s.pingPong) {
      // The loop stops short of the end, so the exact final value is set here.
      at(1);
    } else {
      // Drops the overshoot of the way up: in the same example the way back gives 1, 0.6 and 0.2,
      // and the call after the loop gives 0.
      t = time;
      while (t > 0) {
        at(t / time);
        co_await engine::NextFrame();
        t -= FrameTime();
      }
      at(0);
    }
    // Called once per cycle, so a repeating interpolation reports every pass.
    if (onEnd) onEnd();
    // The wait also follows the last cycle, so in a chain the next step starts only after the
    // interval.
    co_await engine::WaitSeconds(s.interval);
  } while (s.repeat);
}

RoutineHandlePtr TimedRoutines::DoAfterNextFrame(engine::Component* host, std::function<void()> action) {
  return Started(host, [action] { return AfterNextFrame(action); });
}

RoutineHandlePtr TimedRoutines::WaitAndDo(engine::Component* host, float time, std::function<void()> action) {
  return Started(host, [time, action] { return AfterSeconds(time, action); });
}

RoutineHandlePtr TimedRoutines::Repeat(engine::Component* host, int repetitions, float interval,
                                       std::function<void(int)> action, std::function<void()> onEnd) {
  return Started(host, [=] { return Counted(repetitions, interval, action, onEnd); });
}

RoutineHandlePtr TimedRoutines::Repeat(engine::Component* host, float interval, std::function<void(int)> action) {
  return Started(host, [=] { return Endless(interval, action); });
}

RoutineHandlePtr TimedRoutines::Lerp(engine::Component* host, float time, float from, float to,
                                     std::function<void(float)> action, std::function<void()> onEnd,
                                     const Settings* settings) {
  // Settings are copied before the factory is made, because the factory can run long after the
  // caller's pointer has expired.
  Settings s = Or(settings);
  return Started(host, [=] {
    return Interpolate(
        time, [=](float k) { action(from + (to - from) * k); }, onEnd, s);
  });
}

RoutineChainHandlePtr TimedRoutines::Lerp(engine::Component* host, bool head, float time, float from, float to,
                                          std::function<void(float)> action, std::function<void()> onEnd,
                                          const Settings* settings) {
  Settings s = Or(settings);
  return MakeChainStep(
      host,
      [=] {
        return Interpolate(
            time, [=](float k) { action(from + (to - from) * k); }, onEnd, s);
      },
      head);
}

RoutineChainHandlePtr TimedRoutines::Lerp(engine::Component* host, bool head, float time, glm::vec3 from, glm::vec3 to,
                                          std::function<void(glm::vec3)> action, std::function<void()> onEnd,
                                          const Settings* settings) {
  // The float step from 0 to 1 hands over the interpolation factor itself.
  return Lerp(
      host, head, time, 0.0f, 1.0f, [=](float k) { action(from + (to - from) * k); }, onEnd, settings);
}

RoutineHandlePtr TimedRoutines::ScaleTo(engine::Component* host, engine::Transform& transform, glm::vec3 target,
                                        float time, Axis axis, std::function<void()> onEnd, const Settings* settings) {
  Settings s = Or(settings);
  auto step = ScaleStep(transform, target, axis);
  return Started(host, [=] { return Interpolate(time, step, onEnd, s); });
}

RoutineChainHandlePtr TimedRoutines::ScaleTo(engine::Component* host, bool head, engine::Transform& transform,
                                             glm::vec3 target, float time, Axis axis, std::function<void()> onEnd,
                                             const Settings* settings) {
  Settings s = Or(settings);
  auto step = ScaleStep(transform, target, axis);
  // A step that is not the head stays idle until the step before it finishes and runs it.
  return MakeChainStep(
      host, [=] { return Interpolate(time, step, onEnd, s); }, head);
}

}  // namespace game
