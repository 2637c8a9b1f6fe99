#pragma once
#include "engine/core/host_system.h"

namespace engine {

// Moves every active particle system once per frame, in the render phase (after
// late updates, so emitters have their final place), with or without a window.
class ParticleSimulation : public HostSystem {
 public:
  // The host's simulation, added the first time it is asked for. Call it
  // outside the host's system phases (component hooks and set-up are fine).
  static ParticleSimulation& Ensure(Host& host);
  void OnRender(Host& host) override;
};

}  // namespace engine
