/*
 * Keeps the process-wide check list in a function-local static, so registering during static
 * initialisation works in any file order.
 */
#include "engine/scene/build_checks.h"

namespace engine {
namespace {
std::vector<BuildCheck>& Checks() {
  static std::vector<BuildCheck> checks;
  return checks;
}
}  // namespace

bool RegisterBuildCheck(BuildCheck check) {
  Checks().push_back(check);
  return true;
}

const std::vector<BuildCheck>& BuildChecks() { return Checks(); }

}  // namespace engine
