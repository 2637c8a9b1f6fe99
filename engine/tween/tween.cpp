/*
 * Makes tweens and forwards the calls on a Tween handle to the shared core behind it. The To
 * overloads and Animate build a core, Register hands it to the running host's tween system, and
 * the handle returned shares it. Settings do nothing on an empty handle and return the handle
 * itself, so chains work either way. Rules about when a setting may still change are kept by the
 * core, not here.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// T is deduced from the std::function types. A bare lambda would not allow that deduction, so the
// public overloads, with their concrete types, convert it first.
template <class T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                          float duration) {
  // Only logged: the tween is still made, so the caller gets a valid handle that can be chained.
  if (!getter || !setter) Log::Error("TWEEN: a value tween needs both a getter and a setter; it will change nothing");
  return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace

std::shared_ptr<TweenCore> Tween::Register(std::shared_ptr<TweenCore> core) {
  // Without a host there is no tween system to add to. The core is returned all the same, so the
  // handle is valid and takes settings, but nothing advances it.
  if (Host::CurrentOrNull()) {
    Tweens().Add(core);
  } else {
    Log::Error("TWEEN: no host is running; the tween will never play");
  }
  return core;
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Tween(Register(MakeValueTween(std::move(getter), std::move(setter), endValue, duration)));
}
Tween Tween::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                float duration) {
  return Tween(Register(MakeValueTween(std::move(getter), std::move(setter), endValue, duration)));
}
Tween Tween::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                float duration) {
  return Tween(Register(MakeValueTween(std::move(getter), std::move(setter), endValue, duration)));
}
Tween Tween::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                float duration) {
  return Tween(Register(MakeValueTween(std::move(getter), std::move(setter), endValue, duration)));
}
Tween Tween::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue,
                float duration) {
  return Tween(Register(MakeValueTween(std::move(getter), std::move(setter), endValue, duration)));
}

Tween Tween::Animate(std::unique_ptr<Motion> motion, float duration) {
  if (!motion) Log::Error("TWEEN: a motion tween needs a motion; it will change nothing");
  // The tween takes sole ownership of the motion, so the caller's pointer is empty afterwards.
  return Tween(Register(std::make_shared<MotionTween>(std::move(motion), duration)));
}

// ---- settings ----

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->SetEasing(Easing(ease));
  return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude) {
  if (core_) core_->SetEasing(Easing(ease, amplitude));
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (!core_) return *this;
  // A curve without keys has no shape to follow, so the tween keeps the ease it had.
  if (curve.Empty()) {
    Log::Warning("TWEEN: an ease curve without keys is ignored", core_->Id());
    return *this;
  }
  core_->SetEasing(Easing(curve));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) core_->SetLoops(count, type);
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (core_) core_->SetRealTime(realTime);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->SetRelative(relative);
  return *this;
}

Tween& Tween::From() {
  if (core_) core_->MakeFrom();
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->SetId(std::move(id));
  return *this;
}

// Numbers are stored as text, so SetId(7) and SetId("7") give the same id.
Tween& Tween::SetId(int id) { return SetId(std::to_string(id)); }

Tween& Tween::SetTarget(const Entity* target) {
  // Only the target's id is kept, not the pointer, so the core can look it up later and find out
  // that it is gone.
  if (core_) core_->SetTarget(target ? target->Id() : EntityId{});
  return *this;
}

// Binds to the object that owns the transform, so a tween set this way shares its target with one
// bound to that object directly.
Tween& Tween::SetTarget(const Transform& target) { return SetTarget(&target.Object()); }

Tween& Tween::OnStart(std::function<void()> callback) {
  // The core stores one function per event, so code that needs two reactions must put both in one
  // callback.
  if (core_) core_->SetOnStart(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->SetOnUpdate(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->SetOnComplete(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->SetOnKill(std::move(callback));
  return *this;
}

// ---- control and state ----

void Tween::Kill(bool complete) {
  // Held: a callback may drop the last handle to this tween.
  if (std::shared_ptr<TweenCore> core = core_) core->Kill(complete);
}

void Tween::Pause() {
  // Pausing stops only Advance; Kill and Complete still work on a paused tween.
  if (core_) core_->SetPaused(true);
}

void Tween::Play() {
  if (core_) core_->SetPaused(false);
}

float Tween::Elapsed(bool includeLoops) const {
  // The core counts in double, and the value is narrowed to float only on the way out.
  return core_ ? static_cast<float>(core_->Elapsed(includeLoops)) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  return core_ ? static_cast<float>(core_->Duration(includeLoops)) : 0.0f;
}

const std::string& Tween::Id() const {
  // The function returns a reference, so an empty handle needs a string that outlives the call.
  static const std::string none;
  return core_ ? core_->Id() : none;
}

}  // namespace engine
