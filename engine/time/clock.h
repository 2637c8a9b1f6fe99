#pragma once
#include <cstdint>

namespace engine {

// The frame clock. The host advances it once per frame with the real time that
// passed; game time is that times the time scale.
class Clock {
 public:
  void Advance(float unscaledDelta);

  float DeltaTime() const { return delta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  float SmoothDeltaTime() const { return smoothDelta_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Totals kept in double so that long runs do not lose frame-sized steps.
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  int64_t FrameCount() const { return frameCount_; }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  float FixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(float dt) { fixedDelta_ = dt > 0 ? dt : fixedDelta_; }
  // Longest frame the game sees; a stall (a debugger, a slow load) is clamped.
  float MaximumDeltaTime() const { return maxDelta_; }
  void SetMaximumDeltaTime(float dt) { maxDelta_ = dt > 0 ? dt : maxDelta_; }

 private:
  float delta_ = 0, unscaledDelta_ = 0, smoothDelta_ = 0;
  float timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;  // -1: as fast as the platform allows
  float fixedDelta_ = 0.02f;
  float maxDelta_ = 1.0f / 3.0f;
};

}  // namespace engine
