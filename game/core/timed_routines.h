#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/tween/curve.h"
#include "game/core/routine_handle.h"

namespace game {

// The timed actions the game uses: wait-and-do, do-after-next-frame, repeats and
// curve-driven interpolation. All waits are in scaled game time. Each starts on
// its host at once and returns its handle; the chain forms start only when they
// are the head of a chain and otherwise wait to be linked with Then.
class TimedRoutines {
 public:
  struct Settings {
    bool invokeOnceBeforeDelay = false;
    float delay = 0;
    bool pingPong = false;
    bool repeat = false;
    float interval = 0;
    engine::AnimationCurve curve = LinearCurve();

    Settings() = default;
    Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
             const engine::AnimationCurve* curve);
  };

  enum class Axis : int { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

  static engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }
  static engine::AnimationCurve EaseInOutCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

  static RoutineHandlePtr DoAfterNextFrame(engine::Component* host, std::function<void()> action);
  static RoutineHandlePtr WaitAndDo(engine::Component* host, float time, std::function<void()> action);
  static RoutineHandlePtr Repeat(engine::Component* host, int repetitions, float interval,
                                 std::function<void(int)> action, std::function<void()> onEnd);
  static RoutineHandlePtr Repeat(engine::Component* host, float interval, std::function<void(int)> action);

  static RoutineHandlePtr Lerp(engine::Component* host, float time, float from, float to,
                               std::function<void(float)> action, std::function<void()> onEnd = {},
                               const Settings* settings = nullptr);
  static RoutineChainHandlePtr Lerp(engine::Component* host, bool head, float time, float from, float to,
                                    std::function<void(float)> action, std::function<void()> onEnd = {},
                                    const Settings* settings = nullptr);
  static RoutineChainHandlePtr Lerp(engine::Component* host, bool head, float time, glm::vec3 from, glm::vec3 to,
                                    std::function<void(glm::vec3)> action, std::function<void()> onEnd = {},
                                    const Settings* settings = nullptr);

  static RoutineHandlePtr ScaleTo(engine::Component* host, engine::Transform& transform, glm::vec3 target, float time,
                                  Axis axis, std::function<void()> onEnd = {}, const Settings* settings = nullptr);
  static RoutineChainHandlePtr ScaleTo(engine::Component* host, bool head, engine::Transform& transform,
                                       glm::vec3 target, float time, Axis axis, std::function<void()> onEnd = {},
                                       const Settings* settings = nullptr);

  // The interpolation engine: calls `step(k)` with k read from the curve.
  static engine::Routine Interpolate(float time, std::function<void(float)> step, std::function<void()> onEnd,
                                     Settings settings);
};

}  // namespace game
