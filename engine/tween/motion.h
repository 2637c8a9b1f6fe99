#pragma once
#include <memory>

#include "engine/tween/tween_core.h"

namespace engine {

// A custom tween shape: what a tween does with its progress when a plain value
// between two ends is not enough (jumps, punches, shakes). Progress is the
// eased fraction, plus the loops done for incremental loops.
class Motion {
 public:
  virtual ~Motion() = default;
  // The tween starts (after its delay): capture start values here.
  virtual void Begin(bool /*relative*/) {}
  virtual void Apply(float progress) = 0;
};

class MotionTween final : public TweenCore {
 public:
  MotionTween(std::unique_ptr<Motion> motion, float duration) : TweenCore(duration), motion_(std::move(motion)) {}

 protected:
  void Begin() override {
    if (motion_) motion_->Begin(Relative());
  }
  void Render(const Playhead& head) override {
    if (motion_) motion_->Apply(head.progress);
  }
  void ReleaseFunctions() override {
    TweenCore::ReleaseFunctions();
    motion_.reset();
  }

 private:
  std::unique_ptr<Motion> motion_;
};

}  // namespace engine
