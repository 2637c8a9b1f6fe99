/*
 * Runs routines on a host component, singly or as a chain. A handle keeps a factory rather than a
 * routine, so each Run builds a fresh one; a chain step wraps its routine in ChainStep, which
 * awaits it and then runs the next step.
 */
#include "game/core/routine_handle.h"

namespace game {

RoutineHandle::RoutineHandle(engine::Component* h, RoutineFactory r, bool start) : host(h), routine(std::move(r)) {
  if (start) Run();
}

RoutineHandle::RoutineHandle(const RoutineHandle& other) : host(other.host), routine(other.routine) {}

void RoutineHandle::Run() {
  engine::Component* h = host.Get();
  if (!h || !routine) return;
  runningHandle = h->StartRoutine(routine());
}

void RoutineHandle::Stop() {
  if (!runningHandle) return;
  if (engine::Component* h = host.Get()) h->StopRoutine(runningHandle);
}

// Passes false because a virtual call in the base constructor would reach RoutineHandle::Run, and
// shared_from_this needs an owner first.
RoutineChainHandle::RoutineChainHandle(engine::Component* h, RoutineFactory r)
    : RoutineHandle(h, std::move(r), false) {}

namespace {
// The shared pointer is taken by value, so the coroutine itself keeps the step alive while it
// waits.
engine::Routine ChainStep(std::shared_ptr<RoutineChainHandle> self) {
  engine::Component* h = self->host.Get();
  if (!h) co_return;
  engine::RoutineRef inner = h->StartRoutine(self->routine());
  co_await inner;
  if (self->nextStep) self->nextStep->Run();
}
}  // namespace

void RoutineChainHandle::Run() {
  engine::Component* h = host.Get();
  if (!h || !routine) return;
  runningHandle = h->StartRoutine(ChainStep(shared_from_this()));
}

// Copies host and factory into a new step and stops what `next` was running. Returning that new
// step lets further calls append to the end.
std::shared_ptr<RoutineChainHandle> RoutineChainHandle::Then(RoutineHandle& next) {
  next.Stop();
  auto step = std::make_shared<RoutineChainHandle>(next.host.Get(), next.routine);
  nextStep = step;
  step->parentStep = shared_from_this();
  return step;
}

std::shared_ptr<RoutineChainHandle> MakeChainStep(engine::Component* host, RoutineFactory routine, bool head) {
  auto step = std::make_shared<RoutineChainHandle>(host, std::move(routine));
  if (head) step->Run();
  return step;
}

}  // namespace game
