/*
 * Keeps the list of particle systems that have work and steps the active ones once per frame. A
 * system and the list refer to each other: simulationSlot_ is its index in systems_, or -1 while
 * it is not enrolled.
 */
#include "engine/render/particle_simulation.h"

#include "engine/core/host.h"
#include "engine/render/particle_system.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Ensure(Host& host) {
  if (auto* existing = host.GetSystem<ParticleSimulation>()) return *existing;
  return host.AddSystem<ParticleSimulation>();
}

void ParticleSimulation::Enrol(ParticleSystem& system) {
  if (system.simulationSlot_ >= 0) return;
  system.simulationSlot_ = static_cast<int>(systems_.size());
  systems_.push_back(&system);
}

void ParticleSimulation::Withdraw(ParticleSystem& system) {
  const int slot = system.simulationSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= systems_.size() || systems_[slot] != &system) return;
  // The entry is nulled rather than erased, so the other systems' slots stay valid and a walk in
  // OnRender skips nobody.
  systems_[slot] = nullptr;
  system.simulationSlot_ = -1;
  ++holes_;
}

void ParticleSimulation::Compact() {
  size_t kept = 0;
  for (ParticleSystem* s : systems_) {
    if (!s) continue;
    // Survivors slide down in order and take their new index: slots 0, 2 and 3 become 0, 1 and 2.
    s->simulationSlot_ = static_cast<int>(kept);
    systems_[kept++] = s;
  }
  systems_.resize(kept);
  holes_ = 0;
}

void ParticleSimulation::OnRender(Host& host) {
  const Clock& clock = host.GetClock();
  // By index: a stop action may enrol or withdraw systems while we walk.
  for (size_t i = 0; i < systems_.size(); ++i) {
    ParticleSystem* system = systems_[i];
    if (!system) continue;
    if (system->IsActiveAndEnabled()) {
      system->Simulate(system->useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
    // Idle now (most systems wait for a feedback to play): it goes until played again.
    if (systems_[i] == system && !system->playing_ && system->particles_.empty() && !system->finishPending_) {
      Withdraw(*system);
    }
  }
  // Done after the walk, because it moves entries to other indices.
  if (holes_ > 0) Compact();
}

}  // namespace engine
