#include "engine/navigation/crowd_company.h"

#include <algorithm>

namespace engine::nav_internal {

// Every pair once: crowds here are a few dozen agents, and a step of theirs
// costs far more than this.
void FindCompany(const std::vector<CrowdPlace>& places, float margin, std::vector<CrowdCompany>& company) {
  company.assign(places.size(), CrowdCompany{});
  for (size_t i = 0; i < places.size(); ++i) {
    const CrowdPlace& a = places[i];
    for (size_t j = i + 1; j < places.size(); ++j) {
      const CrowdPlace& b = places[j];
      const float reach = std::max(a.reach, b.reach) + margin;
      const float dx = a.x - b.x, dz = a.z - b.z;
      const float apart = dx * dx + dz * dz;
      if (apart > reach * reach) continue;
      const float touch = a.radius + b.radius + margin;
      if (apart <= touch * touch) company[i].touching = company[j].touching = true;
      company[i].anyone = company[j].anyone = true;
      company[i].walker = company[i].walker || !b.resting;
      company[j].walker = company[j].walker || !a.resting;
    }
  }
}

}  // namespace engine::nav_internal
