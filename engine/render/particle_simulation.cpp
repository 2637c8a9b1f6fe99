#include "engine/render/particle_simulation.h"

#include "engine/core/host.h"
#include "engine/render/particle_system.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Ensure(Host& host) {
  if (auto* existing = host.GetSystem<ParticleSimulation>()) return *existing;
  return host.AddSystem<ParticleSimulation>();
}

void ParticleSimulation::OnRender(Host& host) {
  const Clock& clock = host.GetClock();
  for (ParticleSystem* system : host.FindObjectsOfType<ParticleSystem>()) {
    // An earlier system's stop action may have switched this one off.
    if (!system->IsActiveAndEnabled()) continue;
    system->Simulate(system->useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  }
}

}  // namespace engine
