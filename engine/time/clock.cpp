#include "engine/time/clock.h"

namespace engine {

void Clock::Advance(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  if (unscaledDelta > maxDelta_) unscaledDelta = maxDelta_;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  // Exponential smoothing over roughly ten frames, seeded by the first frame.
  smoothDelta_ = frameCount_ == 0 ? delta_ : smoothDelta_ + (delta_ - smoothDelta_) * 0.1f;
  time_ += delta_;
  unscaledTime_ += unscaledDelta;
  ++frameCount_;
}

}  // namespace engine
