#pragma once
#include "engine/core/host_system.h"

namespace engine {

// Moves every active particle system once per frame, in the render phase (after
// late updates, so emitters have their final place), with or without a window.
class ParticleSimulation : public HostSystem {
 public:
  // The host's simulation, added the first time a particle system is enabled.
  static ParticleSimulation& Ensure(Host& host);
  void OnRender(Host& host) override;
};

}  // namespace engine
