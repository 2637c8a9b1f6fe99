#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.h"
#include "engine/routines/routine.h"
#include "engine/time/clock.h"

namespace engine {

// Runs the routines of one host. Routines advance in the routine phase of the
// frame, in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait. The returned ref reads as
  // not running if it finished without waiting.
  RoutineRef Start(EntityId host, Routine routine);
  // Starts a child on the host of the routine now running.
  RoutineRef StartChild(Routine routine);
  void Stop(RoutineRef ref);
  void StopAllOf(EntityId host);
  void StopAll();
  bool IsRunning(uint64_t id) const;
  size_t Count() const { return byId_.size(); }

  void Tick();

  const Clock& GetClock() const { return clock_; }
  // The scheduler of the current host, for the waits.
  static RoutineScheduler* Current();
  static void SetCurrent(RoutineScheduler* scheduler);
  Routine::Handle Running() const { return stack_.empty() ? Routine::Handle{} : stack_.back()->handle; }

 private:
  struct Entry {
    uint64_t id;
    EntityId host;
    Routine::Handle handle;
    bool running = false;
    bool finished = false;
  };
  bool Ready(const Entry& e) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  std::vector<Entry*> stack_;
  uint64_t nextId_ = 1;
  bool finishedSinceCompact_ = false;
};

}  // namespace engine
