#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/tween/curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_system.h"

namespace engine {

class Entity;
class Transform;

// A handle to a running tween; copies share it and are cheap. An empty handle
// (or one whose tween has died) ignores every call and reads as inactive.
//
// Timing: a tween advances in the tween phase of each frame (after routines,
// before late update), by scaled time unless SetRealTime. Its first advance is
// in the first tween phase after its creation, by that whole frame's delta: a
// tween made in an update moves the same frame; one made in a tween callback
// or a late update moves from the next frame. The start value is read when the
// tween begins (its first advance past the delay). A finished tween writes its
// exact end value, runs OnUpdate, then OnComplete once, then OnKill, and dies.
// A tween bound to a target dies quietly (no callbacks) once the target is gone.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // ---- value tweens: getter and setter of any value, to an end value ----
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                  float duration);
  static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                  float duration);
  // Colours and other four-component values.
  static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                  float duration);
  // Rotations: spherical, the shorter way round.
  static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue,
                  float duration);
  // A custom shape driven by the tween's progress.
  static Tween Animate(std::unique_ptr<Motion> motion, float duration);

  // ---- settings (chainable; most take effect only before the tween begins) ----
  Tween& SetEase(Ease ease);
  // Amplitude: Back's overshoot, Flash's number of visits to the end.
  Tween& SetEase(Ease ease, float amplitude);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // count -1: endless; 0 and 1 both play once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real time ignores the time scale (menus shown while the game is paused).
  Tween& SetRealTime(bool realTime = true);
  // The end value is an offset from the start.
  Tween& SetRelative(bool relative = true);
  // Starts at the given value (shown at once) and goes to the current one.
  Tween& From();
  Tween& SetId(std::string id);
  Tween& SetId(int id);
  // Bound to an object or component: the tween dies quietly with it, and
  // KillTweensOf finds it.
  Tween& SetTarget(const Entity* target);
  Tween& SetTarget(const Transform& target);
  // Each replaces an earlier one of its kind.
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // ---- control ----
  void Kill(bool complete = false);
  // Jumps to the end (endless loops: the end of the loop under way) and completes.
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // ---- state ----
  bool IsValid() const { return core_ != nullptr; }
  bool IsActive() const { return core_ && core_->IsActive(); }
  bool IsPlaying() const { return IsActive() && !core_->IsPaused(); }
  bool IsComplete() const { return core_ && core_->IsComplete(); }
  // Seconds played after the delay; within the current loop unless includeLoops.
  float Elapsed(bool includeLoops = true) const;
  // Infinite for endless loops.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }
  const std::string& Id() const;

  TweenCore* Core() const { return core_.get(); }
  const std::shared_ptr<TweenCore>& SharedCore() const { return core_; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

 protected:
  // Hands a new tween to the current host's tween system.
  static std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core);

  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
