#pragma once
#include <functional>

namespace engine {

// Class-wide state (static events, singleton registrations) belongs to the host:
// it registers a reset here once and is cleared when a host is torn down, so one
// test's state never leaks into the next.
void RegisterTeardownReset(std::function<void()> reset);
void RunTeardownResets();

}  // namespace engine
