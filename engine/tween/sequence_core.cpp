/*
 * Places tweens and callbacks on a timeline and plays them by sweeping a playhead across it.
 * Building calls check first, then add items through Place, which keeps them sorted by start time
 * and the duration up to date. Each Render finishes the passes the playhead has left behind, then
 * sweeps from position_ to the new place, and Play moves each child reached. Children and
 * callbacks can run code that kills the sequence, so the playing steps check IsActive and stop
 * early.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/log.h"

namespace engine {

SequenceCore::SequenceCore() : TweenCore(0) {
  // The timeline keeps its own timing; easing it is an opt-in.
  SetEasing(Ease::Linear);
}

// ---- building ----

bool SequenceCore::CanEdit() const {
  // The first reason that holds is the one logged. Edits after the start are refused since the
  // sweep relies on items and length staying fixed.
  const char* problem = !IsActive()    ? "was killed"
                        : HasBegun()   ? "has started playing"
                        : InSequence() ? "sits inside another sequence"
                                       : nullptr;
  if (problem) Log::Error(std::string("TWEEN: a sequence that ") + problem + " cannot change", LogContext());
  return problem == nullptr;
}

bool SequenceCore::CanTake(const TweenCore* tween) const {
  // The null test must stay first, because the later ones read through the pointer.
  const char* problem = !tween                      ? "an empty tween"
                        : tween == this             ? "a sequence into itself"
                        : !tween->IsActive()        ? "a killed tween"
                        : tween->InSequence()       ? "a tween that is already in a sequence"
                        : tween->HasBegun()         ? "a tween that has started playing (place it the frame it is made)"
                        : std::isinf(tween->Span()) ? "a tween with endless loops"
                                                    : nullptr;
  if (problem) Log::Error(std::string("TWEEN: cannot place ") + problem + " in a sequence", LogContext());
  return problem == nullptr;
}

bool SequenceCore::CheckTime(float& time, const char* what) const {
  // NaN fails the first comparison and infinity the second, so neither can reach the sort order or
  // the length.
  if (time >= 0 && std::isfinite(time)) return true;
  Log::Error(std::string("TWEEN: ") + what + " of " + std::to_string(time) + " s is not valid", LogContext());
  return false;
}

void SequenceCore::Place(Item item) {
  // An item goes after others with the same start, so ties play in the order they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.time,
                             [](double time, const Item& other) { return time < other.time; });
  // An item that ends inside the timeline leaves the length alone; this and the tween call below
  // must come before the item is moved away.
  length_ = std::max(length_, item.time + item.span);
  if (item.tween) item.tween->PlaceInSequence();
  items_.insert(at, std::move(item));
  SetDuration(static_cast<float>(length_));
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
  if (!CanEdit() || !CanTake(tween.get())) return false;
  lastStart_ = length_;
  const double span = tween->Span();
  Place({lastStart_, span, std::move(tween), nullptr});
  return true;
}

// Leaves lastStart_ alone, so several joins in a row share one start. Append a 2 s tween to an
// empty timeline and join one of 3 s: both start at 0 and the length becomes 3.
bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
  if (!CanEdit() || !CanTake(tween.get())) return false;
  const double span = tween->Span();
  Place({lastStart_, span, std::move(tween), nullptr});
  return true;
}

bool SequenceCore::Insert(float time, std::shared_ptr<TweenCore> tween) {
  if (!CanEdit() || !CheckTime(time, "an insert time") || !CanTake(tween.get())) return false;
  lastStart_ = time;
  const double span = tween->Span();
  Place({lastStart_, span, std::move(tween), nullptr});
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanEdit() || !CheckTime(seconds, "an interval")) return false;
  // The gap counts as the last item, so a following Join starts together with it, not after it.
  lastStart_ = length_;
  length_ += seconds;
  SetDuration(static_cast<float>(length_));
  return true;
}

bool SequenceCore::PrependInterval(float seconds) {
  if (!CanEdit() || !CheckTime(seconds, "an interval")) return false;
  // Shifting every item by the same amount keeps them sorted. Items at 0 and 1 with 0.5 s
  // prepended move to 0.5 and 1.5.
  for (Item& item : items_) item.time += seconds;
  lastStart_ += seconds;
  length_ += seconds;
  SetDuration(static_cast<float>(length_));
  return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
  return InsertCallback(static_cast<float>(length_), std::move(callback));
}

bool SequenceCore::InsertCallback(float time, std::function<void()> callback) {
  if (!CanEdit() || !CheckTime(time, "a callback time")) return false;
  // Play calls the function of an item without a tween unchecked, so an empty one must never get
  // in.
  if (!callback) {
    Log::Error("TWEEN: cannot place an empty callback in a sequence", LogContext());
    return false;
  }
  lastStart_ = time;
  Place({time, 0, nullptr, std::move(callback)});
  return true;
}

// ---- playing ----

bool SequenceCore::PassForward(int pass) const { return Loops() != LoopType::Yoyo || pass % 2 == 0; }

// A yoyo pass begins where the last one ended, so the children stay put and only have their
// completion reset; other loops rewind them to play from the start again. The playhead begins at
// the end of the timeline when the pass runs backwards.
void SequenceCore::StartPass(int pass) {
  if (pass > 0) {
    if (Loops() == LoopType::Yoyo) {
      for (Item& item : items_)
        if (item.tween) item.tween->ResetCompletion();
    } else {
      RewindChildren();
    }
  }
  pass_ = pass;
  position_ = PassForward(pass) ? 0 : length_;
  freshPass_ = true;
}

void SequenceCore::Render(const Playhead& head) {
  if (pass_ < 0) StartPass(0);
  if (head.loop < pass_) {
    // Played backwards into an earlier loop (a parent yoyo): enter it from its end.
    pass_ = head.loop;
    position_ = PassForward(pass_) ? length_ : 0;
    freshPass_ = true;
  }
  // A long frame can skip whole loops. Going from pass 0 to loop 2, this finishes pass 0, plays
  // all of pass 1 and only then enters pass 2, so no callback is missed.
  while (pass_ < head.loop) {
    Sweep(PassForward(pass_) ? length_ : 0);
    if (!IsActive()) return;
    StartPass(pass_ + 1);
  }
  Sweep(TimelineAt(head));
}

double SequenceCore::TimelineAt(const Playhead& head) const {
  if (head.loopEnd) return head.forward ? length_ : 0;
  // Unshaped time is exact; an eased fraction would round frame times off.
  const double at = EasesLinearly() ? head.seconds : head.eased * length_;
  // An ease such as Back can go below 0 or above 1, which would put the playhead off the timeline.
  return std::clamp(at, 0.0, length_);
}

void SequenceCore::Sweep(double to) {
  // With no distance to cover, the pass decides the direction, so items sitting right at its start
  // still play on the first sweep.
  const bool forward = to > position_ || (to == position_ && PassForward(pass_));
  // When the sequence was killed on the way, the position is left as it was.
  if (!(forward ? SweepForward(position_, to) : SweepBack(position_, to))) return;
  position_ = to;
  freshPass_ = false;
}

// An item is played when the stretch from `from` to `to` reaches its span; the
// start of the stretch counts only on a pass's first sweep, so no item ending
// right there is played twice.
bool SequenceCore::SweepForward(double from, double to) {
  for (Item& item : items_) {
    // Items are sorted by start, so none after this one can have been reached.
    if (item.time > to) break;
    const double end = item.time + item.span;
    // Take an item from 1 to 2: a sweep ending at 2 brings it to its end, and the next one, from 2
    // to 3, skips it here.
    if (end < from || (end == from && !freshPass_)) continue;
    if (!Play(item, to - item.time, true)) return false;
  }
  return true;
}

bool SequenceCore::SweepBack(double from, double to) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    // Must skip, not stop: items are sorted by start and not by end, so an earlier one may last
    // long enough to be reached.
    if (it->time + it->span < to) continue;
    if (it->time > from || (it->time == from && !freshPass_)) continue;
    if (!Play(*it, to - it->time, false)) return false;
  }
  return true;
}

// False once the sequence itself was killed by what just ran.
bool SequenceCore::Play(Item& item, double local, bool forward) {
  if (!item.tween) {
    item.callback();
    return IsActive();
  }
  TweenCore& tween = *item.tween;
  if (tween.IsActive()) {
    if (tween.TargetAlive()) {
      // The sweep may have run far past the item. With a span of 1 and a local time of 4, the
      // tween is taken to 1, its end.
      tween.GoTo(std::clamp(local, 0.0, item.span), forward);
    } else {
      tween.KillQuietly();
    }
  }
  return IsActive();
}

void SequenceCore::RewindChildren() {
  // Last first, so that tweens chained on one value leave it at the first one's start.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween && it->tween->IsActive()) it->tween->Rewind();
}

void SequenceCore::RenderStart() {
  RewindChildren();
  // Makes the next Render begin again with pass 0.
  pass_ = -1;
  position_ = 0;
  freshPass_ = true;
}

void SequenceCore::ResetCompletion() {
  TweenCore::ResetCompletion();
  for (Item& item : items_)
    if (item.tween) item.tween->ResetCompletion();
}

// ---- ending ----

void SequenceCore::OnDeath(bool quietly) {
  for (size_t i = 0; i < items_.size(); ++i) {
    // The copy keeps the tween alive through its own kill, even if items_ changes meanwhile.
    std::shared_ptr<TweenCore> tween = items_[i].tween;
    if (!tween) continue;
    if (quietly) {
      tween->KillQuietly();
    } else {
      tween->Kill(false);
    }
  }
}

int SequenceCore::KillChildrenOf(EntityId target, bool complete) {
  int count = 0;
  // Index loop with a held copy: completion callbacks may add to an unstarted sequence.
  for (size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = items_[i].tween;
    if (!tween || !tween->IsActive()) continue;
    // A child that matches counts once, whatever it contains; only one that does not match is
    // searched further down.
    if (tween->Target() == target) {
      tween->Kill(complete);
      ++count;
    } else {
      count += tween->KillChildrenOf(target, complete);
    }
  }
  return count;
}

void SequenceCore::ReleaseFunctions() {
  TweenCore::ReleaseFunctions();
  // The items leave the member first, so whatever runs while the children release theirs finds an
  // empty timeline.
  std::vector<Item> items = std::move(items_);
  items_.clear();
  for (Item& item : items)
    if (item.tween) item.tween->ReleaseFunctions();
}

}  // namespace engine
