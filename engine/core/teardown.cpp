#include "engine/core/teardown.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterTeardownReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void RunTeardownResets() {
  // Index loop: a reset may register further resets.
  for (size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace engine
