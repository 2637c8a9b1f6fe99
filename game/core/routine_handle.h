#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace game {

// Makes a fresh routine each time it is called, so a handle can be run again.
using RoutineFactory = std::function<engine::Routine()>;

// The handle of one timed routine on a host component. The routine stops when
// the host's object is deactivated or the host is destroyed.
class RoutineHandle {
 public:
  RoutineHandle(engine::Component* host, RoutineFactory routine, bool start);
  // Takes host and routine of `other`, not its running routine.
  RoutineHandle(const RoutineHandle& other);
  virtual ~RoutineHandle() = default;

  virtual void Run();
  void Stop();
  bool IsRunning() const { return runningHandle.IsRunning(); }

  engine::Handle<engine::Component> host;
  engine::RoutineRef runningHandle;
  RoutineFactory routine;
};

// One step of a chain: runs its routine, waits for its end, then runs the next
// step. Stopping a step stops the chain from going on; the routine of the step
// in progress runs to its end.
class RoutineChainHandle : public RoutineHandle, public std::enable_shared_from_this<RoutineChainHandle> {
 public:
  // Not started here: a shared pointer must own the step first (MakeChainStep).
  RoutineChainHandle(engine::Component* host, RoutineFactory routine);

  void Run() override;
  std::shared_ptr<RoutineChainHandle> Then(RoutineHandle& next);
  void Inherit(const std::shared_ptr<RoutineChainHandle>& parent) { parentStep = parent; }

  std::shared_ptr<RoutineChainHandle> nextStep;
  std::weak_ptr<RoutineChainHandle> parentStep;
};

// Chain steps must be owned by a shared pointer, so that the running step can
// keep itself alive; this makes one and starts it when it is the head.
std::shared_ptr<RoutineChainHandle> MakeChainStep(engine::Component* host, RoutineFactory routine, bool head);

using RoutineHandlePtr = std::shared_ptr<RoutineHandle>;
using RoutineChainHandlePtr = std::shared_ptr<RoutineChainHandle>;

}  // namespace game
