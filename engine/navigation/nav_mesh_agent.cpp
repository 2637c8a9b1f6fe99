/*
 * Ties an agent component to the crowd that moves it. Enabling queues the agent, and it joins a
 * crowd once there is a mesh for it; until then a destination is just remembered. SetDestination
 * and Warp refresh the meshes first, while the getters ask the world afresh and fall back to a
 * resting value when there is no crowd agent.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include <cmath>

#include "engine/core/host.h"
#include "engine/navigation/nav_world_state.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshAgent::OnEnable() { NavigationWorld::Ensure(Host::Current()).Add(*this); }

void NavMeshAgent::OnDisable() {
  // Find, not Ensure, so that disabling does not create a navigation world just to leave it.
  if (NavigationWorld* world = NavigationWorld::Find(Host::Current())) world->Remove(*this);
}

// Queues only; the agent can get its crowd place when AttachWaiting next runs, from Step or
// SetDestination.
void NavigationWorld::Add(NavMeshAgent& agent) {
  agent.placed_ = agent.GetTransform().Position();
  state_->waiting.push_back(&agent);
}

void NavigationWorld::Remove(NavMeshAgent& agent) { state_->Leave(agent); }

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!Finite(target)) {
    Log::Warning("NAV: [" + Name() + "] was given a destination that is not a number; it keeps its way");
    return false;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("NAV: [" + Name() + "] is disabled; a destination needs an enabled agent");
    return false;
  }
  // Refreshing and attaching now lets an agent enabled this frame join its crowd before the target
  // is requested.
  NavigationWorld& world = NavigationWorld::Ensure(Host::Current());
  world.Refresh();
  world.state_->AttachWaiting();
  if (!world.state_->CrowdOf(*this)) {
    // Walked once the agent joins a crowd.
    requested_ = destination_ = target;
    hasPath_ = true;
    return true;
  }
  // Asked every frame for the same goal, the crowd keeps its path.
  if (hasPath_ && glm::distance(target, requested_) < 1e-4f) return true;
  return world.state_->RequestTarget(*this, target);
}

void NavMeshAgent::ResetPath() {
  // Cleared before the world is looked up, so that a waiting agent, in no crowd, also forgets its
  // goal.
  hasPath_ = false;
  NavigationWorld* world = NavigationWorld::Find(Host::Current());
  if (!world) return;
  if (NavScene* s = world->state_->CrowdOf(*this)) s->crowd->resetMoveTarget(crowdIndex_);
}

float NavMeshAgent::remainingDistance() const {
  const NavigationWorld* world = NavigationWorld::Find(Host::Current());
  return world ? world->state_->Remaining(*this) : 0;
}

bool NavMeshAgent::pathPending() const {
  const NavigationWorld* world = NavigationWorld::Find(Host::Current());
  const dtCrowdAgent* ag = world ? world->state_->CrowdAgent(*this) : nullptr;
  if (!ag) return hasPath_;  // waiting for a mesh to plan on
  // A failed request is not pending either, so false does not by itself mean a path was found.
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 NavMeshAgent::velocity() const {
  const NavigationWorld* world = NavigationWorld::Find(Host::Current());
  const dtCrowdAgent* ag = world ? world->state_->CrowdAgent(*this) : nullptr;
  return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0);
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavigationWorld* world = NavigationWorld::Find(Host::Current());
  return world && world->state_->CrowdOf(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!Finite(position)) {
    Log::Warning("NAV: [" + Name() + "] was warped to a point that is not a number; it stays");
    return false;
  }
  NavigationWorld& world = NavigationWorld::Ensure(Host::Current());
  world.Refresh();
  glm::vec3 onMesh;
  // Sampled before Leave, so a refused warp keeps the agent's crowd place. The reach of 5 is a
  // half extent on each axis.
  if (!world.SamplePosition(position, 5, onMesh)) {
    Log::Warning("NAV: [" + Name() + "] cannot be warped to " + NavPoint(position) + ": no navigation mesh is near");
    return false;
  }
  if (!IsActiveAndEnabled()) {
    GetTransform().SetPosition(onMesh);
    return true;
  }
  // Leaving and joining again makes the crowd take the agent at its new place; its crowd index may
  // change.
  world.state_->Leave(*this);
  GetTransform().SetPosition(onMesh);
  placed_ = GetTransform().Position();
  if (!world.state_->TryAttach(*this)) world.state_->waiting.push_back(this);
  return true;
}

}  // namespace engine
