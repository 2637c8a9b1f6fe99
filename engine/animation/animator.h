#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {

class SceneObject;

// Plays a state machine file on the named children of its object. Parameters
// are set by name or by id (StringToHash); the machine moves between states on
// them, cross-fading poses, and raises OnClipEvent as clip times pass events.
// The file is read, and the children found, when first needed and again when
// `controller` changes; the frame itself looks nothing up by name.
class Animator : public Component {
 public:
  std::string controller;  // content path, e.g. "animations/main_character.json"
  float speed = 1;         // multiplies every state's speed

  template <class V>
  void Reflect(V& v) {
    v("controller", controller);
    v("speed", speed);
  }

  static int StringToHash(std::string_view name);

  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // The state playing (the target state while blending); "" without a controller.
  const std::string& CurrentState() const;
  bool IsBlending() const { return blending_; }
  // Seconds into the current state, scaled by its speed.
  float StateTime() const { return static_cast<float>(current_.time); }

  Event<const std::string&> OnClipEvent;

  // One frame of the machine: called by the animation phase of the host.
  void Animate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;

  struct Playing {
    int state = -1;
    double time = 0;          // seconds, scaled by the state's speed; not wrapped
    double previousTime = 0;  // the frame's events are those in (previousTime, time]
    bool fresh = true;        // not advanced yet: its first step includes time 0
  };
  struct Part {
    Handle<SceneObject> object;
    bool restLaid = false;   // holds the rest pose as laid at `restStamp`
    uint64_t restStamp = 0;  // its transform's local stamp then
  };

  void EnsureBound() const;
  void Bind();
  void BindParts();
  int ParameterIndex(int id, std::string_view name, ParameterType type) const;
  void SetValue(int index, float value);
  void Warn(const std::string& key, const std::string& message) const;
  void Enter(int state);
  void Advance(Playing& playing, float delta);
  bool TryTransitions();
  bool CanFire(const AnimatorTransition& t) const;
  void Fire(const AnimatorTransition& t);
  double NormalisedTime(const Playing& playing) const;
  bool PassedExitTime(float exitTime) const;
  float ClipTime(const Playing& playing) const;
  void QueueEvents(const Playing& playing);
  void Sample(const Playing& playing, std::vector<PartPose>& out);
  void ComputePose();
  void ApplyPose();

  std::string boundController_;
  bool bound_ = false;
  std::shared_ptr<const AnimatorController> machine_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 or 1
  std::vector<Part> parts_;
  std::vector<RestPose> rest_;
  std::vector<PartPose> pose_, other_;
  Playing current_, previous_;
  bool blending_ = false;
  bool transitionsSettled_ = false;  // tested with no parameter or state change since
  bool blendFromSnapshot_ = false;   // interrupted: fading out of the pose it had reached
  float blendElapsed_ = 0, blendDuration_ = 0;
  std::vector<PartPose> snapshot_;
  std::vector<int> segments_;  // the key each track of each state's clip was last in
  std::vector<const std::string*> dueEvents_;
  int systemSlot_ = -1;
};

}  // namespace engine
