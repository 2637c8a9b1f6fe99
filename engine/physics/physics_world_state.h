#pragma once
#include <vector>

#include "engine/physics/bullet_space.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/simulation.h"
#include "engine/physics/trigger_tracker.h"

namespace engine {

// Everything behind PhysicsWorld; declared in the order it must be torn down
// in reverse (the Bullet objects last).
struct PhysicsWorld::State {
  physics_internal::BulletSpace space;
  physics_internal::Simulation simulation{space};
  physics_internal::ContactTracker contacts;
  physics_internal::TriggerTracker triggers;
  std::vector<physics_internal::ContactStart> started;
  std::vector<physics_internal::TriggerChange> changes;
  bool stepping = false;
};

}  // namespace engine
