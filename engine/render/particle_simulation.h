#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/host_system.h"

namespace engine {

class ParticleSystem;

// Moves every active particle system once per frame, in the render phase (after
// late updates, so emitters have their final place), with or without a window.
// Systems enrol while they have work (playing, or particles alive), so a world
// of thousands of idle emitters costs nothing per frame.
class ParticleSimulation : public HostSystem {
 public:
  // The host's simulation, added the first time a particle system is enabled.
  static ParticleSimulation& Ensure(Host& host);
  void OnRender(Host& host) override;

  void Enrol(ParticleSystem& system);
  void Withdraw(ParticleSystem& system);
  size_t EnrolledCount() const { return systems_.size() - holes_; }

 private:
  void Compact();

  std::vector<ParticleSystem*> systems_;  // in enrolment order; null where one withdrew
  size_t holes_ = 0;
};

}  // namespace engine
