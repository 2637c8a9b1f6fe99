#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/animation_system.h"
#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/core/warn_once.h"
#include "engine/scene/component_types.h"
#include "engine/scene/object_path.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Float: return "float";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

// `time` modulo `length` (both positive), exactly as std::fmod gives it. The
// remainder is always representable, so with the right quotient one fused
// multiply-add yields it exactly; a quotient that division rounded to the next
// whole number shows as a result out of range and falls back to fmod.
double WrapTime(double time, double length) {
  if (time < length) return time;
  const double passes = time / length;
  if (!(passes < 1e15)) return std::fmod(time, length);  // whole passes no longer fit an integer
  const double whole = static_cast<double>(static_cast<int64_t>(passes));
  const double wrapped = std::fma(-whole, length, time);
  return wrapped >= 0 && wrapped < length ? wrapped : std::fmod(time, length);
}

// Each event passes once per pass of a looping clip; a frame longer than this
// many passes (a stall) fires the latest ones only.
constexpr double kMaxEventPasses = 4;

}  // namespace

int Animator::StringToHash(std::string_view name) { return AnimatorHash(name); }

// ---- parameters ----

void Animator::SetBool(std::string_view name, bool value) {
  SetValue(ParameterIndex(StringToHash(name), name, ParameterType::Bool), value ? 1.0f : 0.0f);
}
void Animator::SetBool(int id, bool value) {
  SetValue(ParameterIndex(id, {}, ParameterType::Bool), value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(StringToHash(name), name, ParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}
bool Animator::GetBool(int id) const {
  const int i = ParameterIndex(id, {}, ParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  SetValue(ParameterIndex(StringToHash(name), name, ParameterType::Float), value);
}
void Animator::SetFloat(int id, float value) { SetValue(ParameterIndex(id, {}, ParameterType::Float), value); }
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(StringToHash(name), name, ParameterType::Float);
  return i >= 0 ? values_[i] : 0.0f;
}
float Animator::GetFloat(int id) const {
  const int i = ParameterIndex(id, {}, ParameterType::Float);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  SetValue(ParameterIndex(StringToHash(name), name, ParameterType::Trigger), 1);
}
void Animator::SetTrigger(int id) { SetValue(ParameterIndex(id, {}, ParameterType::Trigger), 1); }
void Animator::ResetTrigger(std::string_view name) {
  SetValue(ParameterIndex(StringToHash(name), name, ParameterType::Trigger), 0);
}
void Animator::ResetTrigger(int id) { SetValue(ParameterIndex(id, {}, ParameterType::Trigger), 0); }

bool Animator::HasParameter(std::string_view name) const {
  EnsureBound();
  return machine_ && machine_->FindParameter(StringToHash(name)) >= 0;
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  EnsureBound();
  return machine_ && current_.state >= 0 ? machine_->states[current_.state].name : kNone;
}

void Animator::SetValue(int index, float value) {
  if (index < 0 || values_[index] == value) return;
  values_[index] = value;
  transitionsSettled_ = false;
}

int Animator::ParameterIndex(int id, std::string_view name, ParameterType type) const {
  EnsureBound();
  const int index = machine_ ? machine_->FindParameter(id) : -1;
  if (index >= 0 && machine_->parameters[index].type == type) return index;
  const std::string label = index >= 0     ? "'" + machine_->parameters[index].name + "'"
                            : name.empty() ? "with id " + std::to_string(id)
                                           : "'" + std::string(name) + "'";
  if (index < 0)
    Warn(label, "ANIM: no parameter " + label + " in the state machine '" + controller + "'; ignored");
  else
    Warn(label + TypeName(type), "ANIM: parameter " + label + " is a " + TypeName(machine_->parameters[index].type) +
                                     ", not a " + TypeName(type) + "; ignored");
  return -1;
}

void Animator::Warn(const std::string& key, const std::string& message) const {
  const EntityId id = Id();
  WarnOnce("animator " + std::to_string(id.index) + "/" + std::to_string(id.generation) + " " + key, message,
           Object().Name());
}

// ---- binding ----

// Reading the file and finding the parts fill a cache: what the animator
// answers does not change, hence the const callers.
void Animator::EnsureBound() const {
  if (bound_ && boundController_ == controller) return;
  const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
  bound_ = true;
  transitionsSettled_ = false;
  boundController_ = controller;
  machine_ = controller.empty() ? nullptr : EnsureAnimations().EnsureController(controller);
  values_.clear();
  blending_ = false;
  current_ = previous_ = Playing{};
  if (!machine_) {
    parts_.clear();
    rest_.clear();
    return;
  }
  for (const AnimatorParameter& p : machine_->parameters) values_.push_back(p.defaultValue);
  BindParts();
  dueEvents_.reserve(8);
  if (machine_->defaultState >= 0) Enter(machine_->defaultState);
}

void Animator::BindParts() {
  const size_t count = machine_->partPaths.size();
  parts_.assign(count, Part{});
  rest_.assign(count, RestPose{});
  for (size_t i = 0; i < count; ++i) {
    std::string problem;
    SceneObject* part = FindByPath(Object(), machine_->partPaths[i], problem);
    if (!part) {
      // Once per rig name: a crowd of one broken rig says it once.
      WarnOnce("animator part " + machine_->path + " " + Object().Name() + " " + machine_->partPaths[i],
               "ANIM: " + machine_->path + ": " + problem + "; its curves are skipped", Object().Name());
      continue;
    }
    const Transform& t = part->GetTransform();
    parts_[i].object = part;
    rest_[i] = RestPose::Of({t.LocalPosition(), t.LocalRotation(), t.LocalScale()}, t.LocalEulerAngles());
  }
  pose_.assign(count, PartPose{});
  other_.assign(count, PartPose{});
  snapshot_.assign(count, PartPose{});
  for (size_t i = 0; i < count; ++i) pose_[i] = rest_[i].pose;
  segments_.assign(static_cast<size_t>(machine_->segmentCount), 0);
}

void Animator::OnEnable() { EnsureAnimations().Add(this); }

void Animator::OnDisable() {
  if (auto* system = Object().GetHost().GetSystem<AnimationSystem>()) system->Remove(this);
}

// ---- the frame ----

void Animator::Animate(float deltaTime) {
  EnsureBound();
  if (!machine_ || current_.state < 0) return;
  const float delta = std::max(0.0f, deltaTime * speed);
  Advance(current_, delta);
  QueueEvents(current_);
  if (blending_) {
    if (!blendFromSnapshot_) {
      Advance(previous_, delta);
      QueueEvents(previous_);
    }
    blendElapsed_ += delta;
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  TryTransitions();
  ComputePose();
  ApplyPose();
  if (dueEvents_.empty()) return;
  const std::shared_ptr<const AnimatorController> keep = machine_;  // the names live there; a handler may rebind
  std::vector<const std::string*> due;
  due.swap(dueEvents_);
  for (const std::string* name : due) OnClipEvent.Raise(*name);
  due.clear();
  if (dueEvents_.empty()) dueEvents_.swap(due);  // keep the storage for the next frame
}

void Animator::Enter(int state) {
  current_ = Playing{state, 0, 0, true};
  transitionsSettled_ = false;
}

void Animator::Advance(Playing& playing, float delta) {
  // The first step of a state reaches back past 0, so an event at 0 fires.
  playing.previousTime = playing.fresh ? -1 : playing.time;
  playing.fresh = false;
  const AnimatorState& state = machine_->states[playing.state];
  const float factor = state.speedParameter >= 0 ? std::max(0.0f, values_[state.speedParameter]) : 1.0f;
  playing.time += static_cast<double>(delta) * state.speed * factor;
}

float Animator::ClipTime(const Playing& playing) const {
  const AnimatorState& state = machine_->states[playing.state];
  const double length = state.clip.length;
  if (length <= 0) return 0;
  return static_cast<float>(state.loop ? WrapTime(playing.time, length) : std::min(playing.time, length));
}

double Animator::NormalisedTime(const Playing& playing) const {
  const double length = machine_->states[playing.state].clip.length;
  if (length <= 0) return playing.time > 0 ? 1 : 0;  // a clip with no length is done once it has played
  return playing.time / length;
}

void Animator::QueueEvents(const Playing& playing) {
  const AnimatorState& state = machine_->states[playing.state];
  const CompiledClip& clip = state.clip;
  const double from = playing.previousTime, to = playing.time;
  if (clip.events.empty() || to <= from) return;
  const double length = clip.length;
  const bool loops = state.loop && length > 0;
  double lastPass = loops ? std::floor(to / length) : 0;
  double pass = loops ? std::max({0.0, std::floor(from / length), lastPass - kMaxEventPasses}) : 0;
  for (; pass <= lastPass; ++pass) {
    for (const ClipEvent& e : clip.events) {
      const double at = pass * length + e.time;
      if (at > from && at <= to) dueEvents_.push_back(&e.name);
    }
  }
}

// A looping state offers an exit time below 1 on every pass: from that point
// of the pass to its end, or when a long frame stepped over it.
bool Animator::PassedExitTime(float exitTime) const {
  const AnimatorState& state = machine_->states[current_.state];
  const double now = NormalisedTime(current_);
  if (!state.loop || exitTime >= 1 || state.clip.length <= 0) return now >= exitTime;
  const double before = std::max(0.0, current_.previousTime) / state.clip.length;
  return now - std::floor(now) >= exitTime || std::floor(before - exitTime) < std::floor(now - exitTime);
}

bool Animator::CanFire(const AnimatorTransition& t) const {
  if (t.exitTime >= 0 && !PassedExitTime(t.exitTime)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const float value = values_[c.parameter];
    switch (c.mode) {
      case ConditionMode::IfTrue:
      case ConditionMode::Trigger:
        if (value == 0) return false;
        break;
      case ConditionMode::IfFalse:
        if (value != 0) return false;
        break;
      case ConditionMode::Greater:
        if (!(value > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(value < c.threshold)) return false;
        break;
    }
  }
  return true;
}

// One transition a frame: from any state first (never into the state playing),
// then from the state playing, each list in file order.
bool Animator::TryTransitions() {
  if (transitionsSettled_) return false;
  bool timed = false;
  for (const int index : machine_->anyStateTransitions) {
    const AnimatorTransition& t = machine_->transitions[index];
    timed |= t.exitTime >= 0;
    if (t.to != current_.state && CanFire(t)) return Fire(t), true;
  }
  for (const int index : machine_->states[current_.state].transitions) {
    const AnimatorTransition& t = machine_->transitions[index];
    timed |= t.exitTime >= 0;
    if (CanFire(t)) return Fire(t), true;
  }
  // None fired and none waits for a point of the clip: none can fire before a
  // parameter or the state changes, so the frames until then skip the test.
  transitionsSettled_ = !timed;
  return false;
}

void Animator::Fire(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == ConditionMode::Trigger) values_[c.parameter] = 0;  // used up by the transition it fired
  if (t.blend <= 0) {
    blending_ = false;
    Enter(t.to);
    return;
  }
  // Interrupting a blend fades out of the pose reached, which no clip can give again.
  blendFromSnapshot_ = blending_;
  if (blending_)
    snapshot_ = pose_;
  else
    previous_ = current_;
  Enter(t.to);
  blending_ = true;
  blendElapsed_ = 0;
  blendDuration_ = t.blend;
}

void Animator::Sample(const Playing& playing, std::vector<PartPose>& out) {
  const AnimatorState& state = machine_->states[playing.state];
  SampleClip(state.clip, ClipTime(playing), rest_, out, segments_.data() + state.firstSegment);
}

void Animator::ComputePose() {
  Sample(current_, pose_);
  if (!blending_) return;
  if (blendFromSnapshot_)
    other_ = snapshot_;
  else
    Sample(previous_, other_);
  BlendPoses(other_, pose_, std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f));
  pose_.swap(other_);
}

// A part the clip leaves alone holds the rest pose once laid, until something
// else moves it: while its local stamp is unchanged, laying it again would change nothing.
void Animator::ApplyPose() {
  const std::vector<uint8_t>& still = machine_->states[current_.state].clip.stillMask;
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    SceneObject* object = part.object.Get();
    if (!object) continue;
    Transform& t = object->GetTransform();
    const bool atRest = !blending_ && still[i];
    if (atRest && part.restLaid && t.LocalStamp() == part.restStamp) continue;
    t.SetLocalPose(pose_[i].position, pose_[i].rotation, pose_[i].scale);
    part.restLaid = atRest;
    part.restStamp = t.LocalStamp();
  }
}

}  // namespace engine
