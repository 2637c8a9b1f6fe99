/*
 * Runs coroutines in steps: Start resumes a routine up to its first wait, and each Tick resumes
 * those whose wait is over. A wait's await_suspend writes what it waits for into the routine's
 * promise, where Ready reads it. Finishing a suspended routine destroys its coroutine frame and
 * drops its id, but the list entry stays until Compact. The awaiters and RoutineRef reach the
 * scheduler through the current pointer, so it must be set for waits to read the clock.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {
namespace {
RoutineScheduler* currentScheduler = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { currentScheduler = s; }

bool RoutineRef::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return id != 0 && s && s->IsRunning(id);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineRef RoutineScheduler::Start(EntityId host, Routine routine) {
  if (!routine.Valid()) return {};
  // Entries live on the heap so that references to them hold when a nested Start grows the list.
  auto owned = std::make_unique<Entry>();
  Entry* e = owned.get();
  e->id = nextId_++;
  e->host = host;
  e->handle = routine.Release();
  entries_.push_back(std::move(owned));
  byId_[e->id] = e;
  const uint64_t id = e->id;
  Resume(*e);
  return {id};
}

RoutineRef RoutineScheduler::StartChild(Routine routine) {
  // The top of the stack is the routine now running, so the child shares its host and ends when
  // that host is gone.
  EntityId host = stack_.empty() ? EntityId{} : stack_.back()->host;
  return Start(host, std::move(routine));
}

void RoutineScheduler::Resume(Entry& e) {
  // Drops the old wait and whatever its condition or operation kept alive.
  e.handle.promise().wait = {};
  e.running = true;
  stack_.push_back(&e);
  e.handle.resume();
  stack_.pop_back();
  e.running = false;
  if (auto err = e.handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      Log::Error(std::string("ROUTINE: stopped by an error: ") + ex.what());
    } catch (...) {
      Log::Error("ROUTINE: stopped by an unknown error");
    }
    // A failing routine ends alone; a parent waiting for it goes on as if it had finished.
    e.finished = true;
  }
  if (e.handle.done()) e.finished = true;
  // Also completes a Stop made from inside the routine, which could set just the flag while it
  // ran.
  if (e.finished) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  e.finished = true;
  // A coroutine's frame must not be destroyed while it executes; Resume calls Finish again
  // afterwards.
  if (e.running) return;  // destroyed once it has suspended
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  byId_.erase(e.id);
  finishedSinceCompact_ = true;
}

void RoutineScheduler::Stop(RoutineRef ref) {
  auto it = byId_.find(ref.id);
  if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAllOf(EntityId host) {
  for (auto& e : entries_) {
    if (e->handle && e->host == host) Finish(*e);
  }
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) {
    if (e->handle && !e->running) Finish(*e);
  }
  Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->finished;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds.
  const bool laterFrame = clock_.FrameCount() > w.frame;
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::NextFrame: return laterFrame;
    case RoutineWait::Kind::Seconds: return laterFrame && clock_.Time() - w.start >= w.seconds;
    case RoutineWait::Kind::RealSeconds: return laterFrame && clock_.UnscaledTime() - w.start >= w.seconds;
    case RoutineWait::Kind::Condition: return laterFrame && (!w.condition || w.condition());
    // No later-frame test here, so a target that has already ended lets the routine go on in the
    // same frame.
    case RoutineWait::Kind::Routine: return !IsRunning(w.routine);
    case RoutineWait::Kind::Async: return !w.async || w.async->isDone;
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Routines started during this phase already ran up to their first wait.
  const size_t count = entries_.size();
  // Goes by index because a resumed routine may start others and grow the list.
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || !e.handle || e.running) continue;
    // A null host means there is no owner to check; otherwise the routine ends once its host is
    // gone.
    if (!e.host.IsNull() && !EntityRegistry::Resolve(e.host)) {
      Finish(e);
      continue;
    }
    if (Ready(e)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!finishedSinceCompact_) return;
  finishedSinceCompact_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running && !e->handle; });
}

// ---- waits ----

namespace {
RoutineWait& WaitOf(Routine::Handle h) { return h.promise().wait; }
// Resume has already cleared the wait, so the callers add just the field their kind needs.
void Begin(RoutineWait& w, RoutineWait::Kind kind, bool real = false) {
  RoutineScheduler* s = RoutineScheduler::Current();
  w.kind = kind;
  w.frame = s ? s->GetClock().FrameCount() : 0;
  w.start = s ? (real ? s->GetClock().UnscaledTime() : s->GetClock().Time()) : 0;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { Begin(WaitOf(h), RoutineWait::Kind::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  Begin(WaitOf(h), RoutineWait::Kind::Seconds);
  WaitOf(h).seconds = seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  Begin(WaitOf(h), RoutineWait::Kind::RealSeconds, true);
  WaitOf(h).seconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  Begin(WaitOf(h), RoutineWait::Kind::Condition);
  WaitOf(h).condition = std::move(condition);
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
  Begin(WaitOf(h), RoutineWait::Kind::Routine);
  WaitOf(h).routine = target.id;
}

void WaitAsync::await_suspend(Routine::Handle h) const {
  Begin(WaitOf(h), RoutineWait::Kind::Async);
  WaitOf(h).async = op;
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
  RoutineScheduler* s = RoutineScheduler::Current();
  // Returning false resumes the waiting routine at once; without a scheduler the child never runs.
  if (!s) return false;
  RoutineRef ref = s->StartChild(std::move(child));
  if (!ref.IsRunning()) return false;  // finished without waiting: go on at once
  Begin(WaitOf(h), RoutineWait::Kind::Routine);
  WaitOf(h).routine = ref.id;
  return true;
}

}  // namespace engine
