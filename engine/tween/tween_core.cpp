/*
 * Keeps the clock and life of one tween. Advance adds a frame's delta and passes the new time to
 * GoTo, which starts the tween once the delay is over, turns the time into a Playhead and hands
 * that to Render. Reaching the end goes through Finish, while Kill picks between dying at once,
 * completing first or ending without callbacks. Callbacks may kill the tween they belong to, so
 * killed_ is checked again after they run.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"

namespace engine {

TweenCore::TweenCore(float duration) {
  // Written as !(duration >= 0) so that NaN is caught too; duration < 0 would let it through.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Log::Warning("TWEEN: a duration of " + std::to_string(duration) + " s is not valid; the tween takes 0 s");
    duration = 0;
  }
  duration_ = duration;
}

// ---- settings ----

void TweenCore::SetDelay(float seconds) {
  // After the start, elapsed_ already includes the old delay, so a new one would shift the play
  // time.
  if (inSequence_ || begun_) {
    Log::Warning("TWEEN: the delay of a tween that started or sits in a sequence cannot change", LogContext());
    return;
  }
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Warning("TWEEN: a delay of " + std::to_string(seconds) + " s is not valid; using none", LogContext());
    seconds = 0;
  }
  delay_ = seconds;
}

void TweenCore::SetLoops(int count, LoopType type) {
  if (inSequence_) {
    Log::Warning("TWEEN: the loops of a tween inside a sequence cannot change", LogContext());
    return;
  }
  if (count < -1) {
    Log::Warning("TWEEN: a loop count of " + std::to_string(count) + " is not valid; playing once", LogContext());
    count = 1;
  }
  if (type == LoopType::Incremental && !SupportsIncremental()) {
    Log::Warning("TWEEN: sequences cannot loop incrementally; restarting instead", LogContext());
    type = LoopType::Restart;
  }
  // From here on loops_ is -1 for endless or at least 1.
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
}

void TweenCore::SetRelative(bool relative) {
  if (relative_ == relative) return;
  relative_ = relative;
  OnRelativeChanged();
}

void TweenCore::MakeFrom() {
  // Once begun, the start and end values are already in use.
  if (begun_) {
    Log::Warning("TWEEN: From() on a tween that already started is ignored", LogContext());
    return;
  }
  if (!ApplyFrom()) Log::Warning("TWEEN: only value tweens can start from a given value", LogContext());
}

// ---- state ----

bool TweenCore::TargetAlive() const { return target_.IsNull() || EntityRegistry::Resolve(target_) != nullptr; }

double TweenCore::PlayTime() const {
  // Time within the delay counts as 0, and time past the end is cut off. With a delay of 1 s and
  // one loop of 2 s, elapsed 0.5 gives 0 and elapsed 4 gives 2.
  const double play = std::max(0.0, elapsed_ - delay_);
  return std::min(play, Duration(true));
}

int TweenCore::LoopAt(double play) const {
  if (duration_ <= 0) return 0;
  // Capping one below INT_MAX keeps loop + 1 from overflowing in CompleteNow.
  return static_cast<int>(std::min(std::floor(play / duration_), static_cast<double>(INT_MAX - 1)));
}

double TweenCore::Elapsed(bool includeLoops) const {
  const double play = PlayTime();
  if (includeLoops || duration_ <= 0) return play;
  // At the very end LoopAt is one past the last loop. With 3 loops of 2 s, play 6 gives LoopAt 3,
  // which is cut to 2, so the result is 2 s, a full last loop, rather than 0.
  const int done = std::min(LoopAt(play), loops_ < 0 ? INT_MAX : loops_ - 1);
  return play - done * static_cast<double>(duration_);
}

double TweenCore::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  // An endless tween of no length has a total of 0, not infinity.
  if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<double>::infinity() : 0;
  return static_cast<double>(duration_) * loops_;
}

int TweenCore::CompletedLoops() const {
  // Time cannot tell the loops of an empty tween apart, so they count as done all together when it
  // completes.
  if (duration_ <= 0) return completed_ ? std::max(loops_, 1) : 0;
  const int done = LoopAt(PlayTime());
  return loops_ < 0 ? done : std::min(done, loops_);
}

std::string TweenCore::LogContext() const {
  Entity* target = target_.IsNull() ? nullptr : EntityRegistry::Resolve(target_);
  if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Name();
  if (auto* component = dynamic_cast<Component*>(target)) return component->Name();
  return id_;
}

// ---- playing ----

Playhead TweenCore::MakeHead(int loop, double inLoop, bool loopEnd) const {
  // A loop end uses exactly 1 instead of a division, so the final value carries no rounding.
  if (loopEnd) inLoop = duration_;
  const double fraction = loopEnd ? 1 : duration_ > 0 ? inLoop / duration_ : 0;
  Playhead head;
  head.loop = loop;
  // Yoyo plays odd loops backwards: in loop 1 a fraction of 0.25 is eased as 0.75, retracing the
  // curve of the way out.
  head.forward = loopType_ != LoopType::Yoyo || loop % 2 == 0;
  head.eased = easing_.Evaluate(static_cast<float>(head.forward ? fraction : 1 - fraction));
  // Each incremental loop carries on from where the last one ended: an eased 0.5 in loop 2 gives
  // progress 2.5.
  head.progress = loopType_ == LoopType::Incremental ? head.eased + static_cast<float>(loop) : head.eased;
  head.seconds = head.forward ? inLoop : duration_ - inLoop;
  head.loopEnd = loopEnd;
  return head;
}

Playhead TweenCore::HeadAt(double play) const {
  if (duration_ <= 0) return MakeHead(0, 0, true);
  const int loop = LoopAt(play);
  return MakeHead(loop, play - loop * static_cast<double>(duration_), false);
}

void TweenCore::Advance(float scaledDelta, float unscaledDelta) {
  // A tween inside a sequence does not move by frame deltas.
  if (killed_ || paused_ || inSequence_) return;
  if (!TargetAlive()) {
    KillQuietly();
    return;
  }
  GoTo(elapsed_ + (realTime_ ? unscaledDelta : scaledDelta));
}

bool TweenCore::StartPlaying() {
  // Set before Begin and the callback, so a setting changed in OnStart is already treated as too
  // late where begun_ is checked.
  begun_ = true;
  if (loops_ < 0 && duration_ <= 0) {
    Log::Warning("TWEEN: endless loops of an empty tween would never end; playing once", LogContext());
    loops_ = 1;
  }
  Begin();
  if (onStart_ && !killed_) onStart_();
  return !killed_;
}

void TweenCore::GoTo(double elapsed, bool mayComplete) {
  elapsed_ = elapsed > 0 ? elapsed : 0;
  // Returns while the delay still runs, or when the tween was killed as it started.
  if (!begun_ && (elapsed_ < delay_ || !StartPlaying())) return;
  const double play = std::max(0.0, elapsed_ - delay_);
  const bool atEnd = loops_ >= 0 && play >= Duration(true);
  // While busy_ is set, Kill(true) only leaves a request, so completing never nests inside a
  // render or its OnUpdate.
  busy_ = true;
  // The end is drawn as the end of the last loop. HeadAt would take play 6 of 3 loops of 2 s as
  // the start of a fourth.
  Render(atEnd ? MakeHead(std::max(loops_ - 1, 0), 0, true) : HeadAt(play));
  if (!killed_ && onUpdate_) onUpdate_();
  busy_ = false;
  if (killed_) return;
  if (completeRequested_) {
    CompleteNow();
  } else if (atEnd && mayComplete && !completed_) {
    // Inside a sequence the tween completes but stays alive, so that it can be rewound and played
    // again.
    Finish(!inSequence_);
  }
}

void TweenCore::Rewind() {
  // begun_ stays set, so playing again neither calls Begin nor runs OnStart a second time.
  if (begun_) RenderStart();
  elapsed_ = 0;
  completed_ = false;
  completeRequested_ = false;
}

// ---- ending ----

void TweenCore::CompleteNow() {
  completeRequested_ = false;
  // Completing before the delay is over still has to start the tween, as Render needs what Begin
  // reads.
  if (!begun_ && !StartPlaying()) return;
  // Endless loops end with the loop under way.
  const int loop = loops_ >= 0 ? std::max(loops_ - 1, 0) : LoopAt(PlayTime());
  // The clock is moved to the end as well, so Elapsed and CompletedLoops agree with what was
  // drawn.
  elapsed_ = delay_ + static_cast<double>(duration_) * (loop + 1);
  busy_ = true;
  Render(MakeHead(loop, 0, true));
  if (!killed_ && onUpdate_) onUpdate_();
  busy_ = false;
  // A request made during this render is already being met, so it is dropped.
  completeRequested_ = false;
  if (!killed_) Finish(true);
}

void TweenCore::Finish(bool die) {
  completed_ = true;
  // Set before OnComplete, so a Kill from that callback returns at once and OnKill runs only once.
  if (die) killed_ = true;
  if (onComplete_) onComplete_();
  if (die) {
    OnDeath(false);
    if (onKill_) onKill_();
  }
}

void TweenCore::Die() {
  killed_ = true;
  OnDeath(false);
  if (onKill_) onKill_();
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  // The target is checked first, so a tween whose target is gone runs no callbacks even when asked
  // to complete.
  if (!TargetAlive()) {
    KillQuietly();
  } else if (!complete) {
    Die();
  } else if (busy_) {
    completeRequested_ = true;  // finished once the running render returns
  } else {
    CompleteNow();
  }
}

void TweenCore::KillQuietly() {
  if (killed_) return;
  killed_ = true;
  // Passing true tells OnDeath that this is the quiet ending; OnKill is left out.
  OnDeath(true);
}

void TweenCore::ReleaseFunctions() {
  // A callback that holds a handle to its own tween keeps the core alive in a circle; clearing the
  // functions breaks it.
  onStart_ = nullptr;
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
  onKill_ = nullptr;
}

}  // namespace engine
