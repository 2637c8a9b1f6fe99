/*
 * Starts a set of routines together and returns one that waits for them all.
 */
#include "game/core/extensions.h"

namespace game::Extensions {
namespace {
engine::Routine WaitEach(std::vector<engine::RoutineRef> refs) {
  for (engine::RoutineRef r : refs) co_await r;
}
}  // namespace

// The routines start during this call; awaiting them one after another still ends only when the
// slowest is done.
engine::Routine WaitAll(engine::Component& host, std::vector<engine::Routine> routines) {
  std::vector<engine::RoutineRef> refs;
  for (auto& r : routines) refs.push_back(host.StartRoutine(std::move(r)));
  return WaitEach(std::move(refs));
}

}  // namespace game::Extensions
