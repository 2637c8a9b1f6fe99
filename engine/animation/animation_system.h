#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/host_system.h"

namespace engine {

class Animator;

// Runs every enabled animator of one host in the animation phase of the frame
// (after tweens, before late updates), and keeps the state machines and clips
// read from content, each read once per host.
class AnimationSystem final : public HostSystem {
 public:
  void OnAnimate(Host& host) override;
  // One animation phase with this much scaled time.
  void Update(float deltaTime);

  // The machine of a content path; null when it cannot be read (said once).
  std::shared_ptr<const AnimatorController> EnsureController(const std::string& path);
  size_t AnimatorCount() const { return animators_.size() - holes_; }

 private:
  friend class Animator;
  void Add(Animator* animator);
  void Remove(Animator* animator);
  const AnimationClip* EnsureClip(const std::string& path, std::string& error);
  void Compact();

  // Enabled animators; a disabled one leaves a hole, squeezed out after the walk.
  std::vector<Animator*> animators_;
  size_t holes_ = 0;
  bool walking_ = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, std::unique_ptr<AnimationClip>> clips_;
  std::map<std::string, std::string> clipErrors_;  // why a clip could not be read
};

// The current host's animation system, added on first use.
AnimationSystem& EnsureAnimations();

}  // namespace engine
