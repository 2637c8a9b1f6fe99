#pragma once
#include <functional>
#include <string>

#include "engine/core/entity.h"
#include "engine/tween/easing.h"

namespace engine {

// Restart: every loop replays start → end. Yoyo: odd loops play back end → start.
// Incremental: every loop goes on from where the last one ended by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

// Where a tween stands: which loop, the eased fraction of it (already turned
// round on the way back of a yoyo), whether that loop plays forward, and the
// progress a value applies: the eased fraction plus, for incremental loops,
// the loops already done. `seconds` is the same place in unshaped time, exact
// in double for timelines; `loopEnd` marks the very end of the loop.
struct Playhead {
  int loop = 0;
  float eased = 0;
  float progress = 0;
  bool forward = true;
  double seconds = 0;
  bool loopEnd = false;
};

// The state and clock of one tween, shared by its handles and the system that
// advances it; a sequence drives the tweens placed in it instead. Elapsed time
// counts from the tween's creation and includes its delay.
class TweenCore {
 public:
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings ----
  void SetEasing(Easing easing) { easing_ = std::move(easing); }
  void SetDelay(float seconds);
  void SetLoops(int count, LoopType type);
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  void SetRelative(bool relative);
  void MakeFrom();
  void SetId(std::string id) { id_ = std::move(id); }
  void SetTarget(EntityId target) { target_ = target; }
  void SetPaused(bool paused) { paused_ = paused; }
  void SetOnStart(std::function<void()> fn) { onStart_ = std::move(fn); }
  void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
  void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
  void SetOnKill(std::function<void()> fn) { onKill_ = std::move(fn); }

  // ---- state ----
  bool IsActive() const { return !killed_; }
  bool IsPaused() const { return paused_; }
  bool IsComplete() const { return completed_; }
  bool HasBegun() const { return begun_; }
  bool InSequence() const { return inSequence_; }
  bool IsRealTime() const { return realTime_; }
  EntityId Target() const { return target_; }
  const std::string& Id() const { return id_; }
  // A tween without a target is always alive.
  bool TargetAlive() const;
  // Play time after the delay, up to the end.
  double Elapsed(bool includeLoops) const;
  // Infinite for endless loops.
  double Duration(bool includeLoops) const;
  int CompletedLoops() const;
  // Delay plus every loop: the room the tween takes on a sequence's timeline.
  double Span() const { return delay_ + Duration(true); }

  // ---- driving ----
  // One frame of the system; does nothing while paused or inside a sequence.
  void Advance(float scaledDelta, float unscaledDelta);
  // Shows the tween as it is `elapsed` seconds after its creation. Callbacks
  // run; completion only when `mayComplete` (a sequence playing backwards
  // passes a child's end without completing it).
  void GoTo(double elapsed, bool mayComplete = true);
  // Back to the start values, as not yet played, without callbacks.
  void Rewind();
  virtual void ResetCompletion() { completed_ = false; }
  // With `complete` the tween first jumps to its end and completes. A tween
  // whose target is gone always dies quietly.
  void Kill(bool complete);
  // Dies with no callbacks at all.
  void KillQuietly();
  // Tweens placed inside this one bound to `target`; 0 for plain tweens.
  virtual int KillChildrenOf(EntityId /*target*/, bool /*complete*/) { return 0; }
  // Drops getters, setters and callbacks (and what they hold) once dead.
  virtual void ReleaseFunctions();
  void PlaceInSequence() { inSequence_ = true; }

 protected:
  explicit TweenCore(float duration);

  // First time past the delay: capture start values.
  virtual void Begin() {}
  virtual void Render(const Playhead& head) = 0;
  // The start of the first loop, written without callbacks.
  virtual void RenderStart() { Render(MakeHead(0, 0, false)); }
  // False when this kind of tween has no "from" form.
  virtual bool ApplyFrom() { return false; }
  virtual void OnRelativeChanged() {}
  virtual void OnDeath(bool /*quietly*/) {}
  virtual bool SupportsIncremental() const { return true; }

  void SetDuration(float seconds) { duration_ = seconds; }
  float DurationOfLoop() const { return duration_; }
  LoopType Loops() const { return loopType_; }
  bool Relative() const { return relative_; }
  // `inLoop`: seconds into the loop, played forward.
  Playhead MakeHead(int loop, double inLoop, bool loopEnd) const;
  bool EasesLinearly() const { return easing_.IsLinear(); }
  // The target's name for log lines, or the tween's id.
  std::string LogContext() const;

 private:
  bool StartPlaying();
  Playhead HeadAt(double play) const;
  int LoopAt(double play) const;
  double PlayTime() const;
  void CompleteNow();
  void Finish(bool die);
  void Die();

  Easing easing_;
  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;  // -1: endless
  LoopType loopType_ = LoopType::Restart;
  double elapsed_ = 0;
  EntityId target_;
  bool realTime_ = false;
  bool relative_ = false;
  bool paused_ = false;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  bool busy_ = false;  // inside Render / OnUpdate: completion waits until they return
  bool completeRequested_ = false;
  std::string id_;
  std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
};

}  // namespace engine
