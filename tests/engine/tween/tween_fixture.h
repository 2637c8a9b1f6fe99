#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/tween/tween.h"

namespace engine {

// A fresh host stepped by exact 1/64 s frames, so tween timings come out exact.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64;

  void Frames(int count) { host.StepFrames(count, kFrame); }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 64))); }

  // A linear 0 → `to` tween of `value` over `duration`.
  Tween Linear(float& value, float to, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
  }

  Host host;
};

// Records what happened, in order, for callback-order checks.
struct EventLog {
  std::vector<std::string> events;
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

}  // namespace engine
