#pragma once
#include <vector>

namespace engine::nav_internal {

// Where one agent of a crowd stands (flat) and how far it looks for others.
struct CrowdPlace {
  float x = 0, z = 0;
  float radius = 0;
  float reach = 0;       // the crowd's query range for it
  bool resting = false;  // standing with nowhere left to go
};

// Who stands near one agent: within the reach of either of the two.
struct CrowdCompany {
  bool anyone = false;  // any other agent
  bool walker = false;  // another agent that is not resting
  // Another agent near enough to be pushed by it, or to push it, within the step.
  bool touching = false;
};

// For each of `places`, who stands near it; each reach is widened by
// `margin`, which covers what both may walk before the next look.
void FindCompany(const std::vector<CrowdPlace>& places, float margin, std::vector<CrowdCompany>& company);

}  // namespace engine::nav_internal
