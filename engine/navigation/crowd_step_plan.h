#pragma once
#include <DetourCrowd.h>

#include <vector>

namespace engine::nav_internal {

// One agent of a crowd as the plan of a step sees it.
struct CrowdPlace {
  int index = 0;       // in the crowd
  float x = 0, z = 0;  // where it stands, flat
  float radius = 0;
  float reach = 0;       // the crowd's query range for it
  float speed = 0;       // the most it may walk this step
  bool resting = false;  // standing with nowhere left to go
};

// What one crowd step may leave out without any agent moving otherwise
// (see the source for each part), set on the crowd's agents just before
// the step and undone just after it.
class CrowdStepPlan {
 public:
  // `places` holds every agent of `crowd`; `delta` is the step's length.
  void Lighten(dtCrowd& crowd, const std::vector<CrowdPlace>& places, float delta);
  void Restore(dtCrowd& crowd);

 private:
  struct Company {
    bool anyone = false;    // another agent within its reach
    bool walker = false;    // another agent not resting, within the reach of either
    bool touching = false;  // near enough to push or be pushed within the step
  };
  struct Changed {
    int index;
    unsigned char updateFlags;
  };
  void FindCompany(const std::vector<CrowdPlace>& places, float margin);

  std::vector<Company> company_;
  std::vector<int> dormant_;  // out of the step
  std::vector<int> held_;     // in it only for others to see
  std::vector<Changed> changed_;
  unsigned steps_ = 0;
};

}  // namespace engine::nav_internal
