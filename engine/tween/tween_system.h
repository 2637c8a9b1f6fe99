#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/host_system.h"

namespace engine {

class TweenCore;
class Transform;

// Advances every tween of one host in the tween phase of the frame. Tweens
// made while it runs (by callbacks) wait for the next phase; tweens killed
// while it runs are dropped, and their callbacks released, at its end. Lists
// are reused from frame to frame, so a frame allocates nothing.
class TweenSystem final : public HostSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void OnAfterRoutines(Host& host) override;
  // One tween phase: scaled delta, or the unscaled one for real-time tweens.
  void Update(float scaledDelta, float unscaledDelta);

  void Add(std::shared_ptr<TweenCore> tween);
  // Kills every tween bound to `target`, also inside sequences; returns how
  // many. Tweens that the kills' callbacks make are left alone.
  int KillTweensOf(EntityId target, bool complete);
  int KillTweensWithId(const std::string& id, bool complete);
  void KillAll(bool complete);
  // Tweens still to play or playing (a sequence counts once).
  size_t ActiveCount() const;

 private:
  template <class Match>
  int KillMatching(const Match& match, bool complete);
  void DropDead();

  std::vector<std::shared_ptr<TweenCore>> active_;
  std::vector<std::shared_ptr<TweenCore>> dead_;
};

// The current host's tween system, added on first use. Make the first tween
// from a component or routine rather than from another system's hook: adding
// a system while the host walks its systems would disturb that walk.
TweenSystem& Tweens();

// The free forms work on the current host and do nothing without one.
int KillTweensOf(const Entity* target, bool complete = false);
int KillTweensOf(const Transform& target, bool complete = false);
// Jumps each of the target's tweens to its end and runs its OnComplete.
int CompleteTweensOf(const Entity* target);
int CompleteTweensOf(const Transform& target);
int KillTweensWithId(const std::string& id, bool complete = false);

}  // namespace engine
