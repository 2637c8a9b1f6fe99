// The agents' side of the navigation world: joining and leaving crowds,
// destinations, and the crowd step that moves the objects.
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/warn_once.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_world_state.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// How far from the mesh a destination or an agent may be and still be put on it.
constexpr glm::vec3 kReach{5, 5, 5};
constexpr float kMaxAgentRadius = 2;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxStraightPoints = 256;
constexpr float kMovedByHand = 1e-3f;
// Two agents meeting head-on in a passage one agent wide can each keep
// choosing to wait for the other, and one standing in a lane can hold another
// to a crawl. One held that long walks through its neighbours for a moment,
// which reads better than a crowd frozen for good.
constexpr float kBlockedSeconds = 1.5f;
constexpr float kPassingSeconds = 1.5f;
constexpr float kBlockedSpeedShare = 0.3f;
// How near its stopping distance an agent with no speed counts as arrived.
constexpr float kRestSlack = 0.05f;

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

// DetourCrowd has no priorities; the less important agent pushes itself away
// from its neighbours harder, so it is the one that gives way.
float SeparationFor(int priority) {
  const float share = static_cast<float>(std::clamp(priority, 0, 99)) / 99.0f;
  return 0.5f + 3.0f * share;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed, bool passing) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.01f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = SeparationFor(a.avoidancePriority);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (passing ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
  p.obstacleAvoidanceType = 0;  // see AvoidanceSampling
  return p;
}

}  // namespace

// How finely each agent samples the velocities that avoid its neighbours:
// seven directions in two rings, refined three times, is as smooth as finer
// sampling in crowds of a few dozen and costs about half as much per agent.
dtObstacleAvoidanceParams AvoidanceSampling() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 3;
  return p;
}

namespace {

void Halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

// Along the corners the crowd steers by, when they reach the goal; -1 when they stop short of it.
float CornerDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
  float total = 0;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    total += dtVdist(from, &ag.cornerVerts[i * 3]);
    from = &ag.cornerVerts[i * 3];
  }
  return total;
}

// At most the speed from which the agent can still brake to rest at its
// stopping distance: it arrives there, whatever its radius (the crowd's own
// slowing down only begins two radii from the goal).
float ArrivalSpeed(const NavMeshAgent& agent, const dtCrowdAgent& ag) {
  const float corners = agent.hasPath() ? CornerDistance(ag) : -1;
  if (corners < 0) return agent.speed;
  const float left = std::max(corners - std::max(agent.stoppingDistance, 0.0f), 0.0f);
  const float braking = 2 * std::max(agent.acceleration, 0.0f) * left;
  if (braking >= agent.speed * agent.speed) return agent.speed;  // not braking yet
  return std::min(agent.speed, std::sqrt(braking));
}

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || ag.targetReplan;
}

// Turns `current` about the vertical towards the direction of `velocity`
// (not vertical), by at most `maxDegrees`. Walking on, an agent is most
// often already near its way: it then faces it, found without angles.
glm::quat TurnTowards(const glm::quat& current, const glm::vec3& velocity, float maxDegrees) {
  const glm::vec3 forward = current * glm::vec3(0, 0, 1);
  const float turn =
      std::atan2(velocity.x * forward.z - velocity.z * forward.x, velocity.x * forward.x + velocity.z * forward.z);
  const float limit = glm::radians(maxDegrees);
  if (std::abs(turn) <= limit) {
    // Half way between straight ahead (+z) and the way is the half-angle rotation onto it.
    const glm::vec2 way = glm::normalize(glm::vec2(velocity.x, velocity.z));
    const glm::vec2 half(way.x, way.y + 1);
    const float length = glm::length(half);
    if (length > 1e-3f) return glm::quat(half.y / length, 0, half.x / length, 0);
  }
  const float from = std::atan2(forward.x, forward.z);
  return glm::angleAxis(from + std::clamp(turn, -limit, limit), glm::vec3(0, 1, 0));
}

}  // namespace

// ---- joining and leaving ----

// The agents walk on in the new crowd as they walked in the old: from where
// they stood, at the velocity they had.
void NavigationWorld::State::ResetCrowd(NavScene& s, int capacity) {
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> places, velocities;
  for (size_t i = 0; i < s.members.size(); ++i) {
    NavMeshAgent* a = s.members[i].agent;
    if (!a) continue;
    agents.push_back(a);
    const dtCrowdAgent* ag = s.crowd ? s.crowd->getAgent(static_cast<int>(i)) : nullptr;
    places.push_back(ag ? V(ag->npos) : a->GetTransform().Position());
    velocities.push_back(ag ? V(ag->vel) : glm::vec3(0));
    a->crowdScene_ = a->crowdIndex_ = -1;
  }
  s.members.clear();
  s.memberCount = 0;
  s.span = 0;
  s.crowd.reset();
  if (s.mesh) {
    s.crowd.reset(dtAllocCrowd());
    if (s.crowd->init(capacity, kMaxAgentRadius, &s.mesh->Detour())) {
      const dtObstacleAvoidanceParams sampling = AvoidanceSampling();
      s.crowd->setObstacleAvoidanceParams(0, &sampling);
      s.members.assign(static_cast<size_t>(capacity), CrowdMember{});
    } else {
      Log::Error("NAV: no room for a crowd of " + std::to_string(capacity) + " agents");
      s.crowd.reset();
    }
  }
  for (size_t k = 0; k < agents.size(); ++k) {
    if (!s.crowd || !Join(s, *agents[k], places[k])) {
      waiting.push_back(agents[k]);
      continue;
    }
    dtCrowdAgent& ag = *s.crowd->getEditableAgent(agents[k]->crowdIndex_);
    dtVcopy(ag.vel, &velocities[k].x);
  }
}

namespace {
// Said once per agent: the crowd clamps what it cannot take every frame.
void WarnOfBadSettings(const NavMeshAgent& agent) {
  const bool bad = !(agent.radius > 0 && agent.radius <= kMaxAgentRadius) || !(agent.height > 0) ||
                   !(agent.speed >= 0) || !(agent.acceleration >= 0);
  if (!bad) return;
  WarnOnce("nav-settings:" + std::to_string(agent.InstanceId()),
           "NAV: [" + agent.Name() +
               "] needs a radius above 0 and at most 2, a height above 0 and no negative speed or acceleration; it "
               "walks with the nearest allowed values");
}
}  // namespace

bool NavigationWorld::State::Join(NavScene& s, NavMeshAgent& agent, const glm::vec3& at) {
  WarnOfBadSettings(agent);
  glm::vec3 point;
  nav_internal::PolyRef ref = 0;
  if (!s.crowd || !s.mesh->Nearest(at, kReach, point, ref)) return false;
  if (s.memberCount >= static_cast<int>(s.members.size())) ResetCrowd(s, static_cast<int>(s.members.size()) * 2);
  if (!s.crowd) return false;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped ? 0 : agent.speed, false);
  const float p[3] = {point.x, point.y, point.z};
  const int index = s.crowd->addAgent(p, &params);
  if (index < 0) return false;
  s.members[static_cast<size_t>(index)] = CrowdMember{&agent, agent.isStopped};
  ++s.memberCount;
  s.span = std::max(s.span, index + 1);
  agent.crowdScene_ = s.id;
  agent.crowdIndex_ = index;
  agent.GetTransform().SetPosition(point);
  agent.placed_ = agent.GetTransform().Position();
  if (agent.hasPath_) RequestTarget(agent, agent.requested_);
  return true;
}

void NavigationWorld::State::Leave(NavMeshAgent& agent) {
  std::erase(waiting, &agent);
  if (NavScene* s = CrowdOf(agent)) {
    s->crowd->removeAgent(agent.crowdIndex_);
    s->members[static_cast<size_t>(agent.crowdIndex_)] = CrowdMember{};
    --s->memberCount;
    while (s->span > 0 && !s->members[static_cast<size_t>(s->span - 1)].agent) --s->span;
  }
  agent.crowdScene_ = agent.crowdIndex_ = -1;
}

NavScene* NavigationWorld::State::CrowdOf(const NavMeshAgent& agent) const {
  NavScene* s = agent.crowdScene_ >= 0 ? SceneById(agent.crowdScene_) : nullptr;
  if (!s || !s->crowd || agent.crowdIndex_ < 0 || agent.crowdIndex_ >= static_cast<int>(s->members.size()))
    return nullptr;
  return s->members[static_cast<size_t>(agent.crowdIndex_)].agent == &agent ? s : nullptr;
}

const dtCrowdAgent* NavigationWorld::State::CrowdAgent(const NavMeshAgent& agent) const {
  const NavScene* s = CrowdOf(agent);
  return s ? s->crowd->getAgent(agent.crowdIndex_) : nullptr;
}

// Its own scene's mesh first; an agent made in another scene (a pool of the
// main scene) walks on the mesh it stands on.
bool NavigationWorld::State::TryAttach(NavMeshAgent& agent) {
  const glm::vec3 at = agent.GetTransform().Position();
  std::vector<NavScene*> order;
  for (auto& s : scenes)
    if (s->crowd) order.push_back(s.get());
  std::stable_partition(order.begin(), order.end(),
                        [&agent](const NavScene* s) { return s->scene == agent.Object().GetScene(); });
  for (NavScene* s : order)
    if (Join(*s, agent, at)) return true;
  if (!order.empty() && Host::Current().FirstTime("nav-far:" + std::to_string(agent.InstanceId())))
    Log::Warning("NAV: [" + agent.Name() + "] stands at " + NavPoint(at) +
                 ", far from every navigation mesh; it waits until a mesh is near");
  return false;
}

void NavigationWorld::State::AttachWaiting() {
  if (waiting.empty()) return;
  const std::vector<NavMeshAgent*> candidates = waiting;
  for (NavMeshAgent* agent : candidates)
    if (TryAttach(*agent)) std::erase(waiting, agent);
}

// ---- destinations ----

bool NavigationWorld::State::RequestTarget(NavMeshAgent& agent, const glm::vec3& goal) {
  NavScene* s = CrowdOf(agent);
  if (!s) return false;
  glm::vec3 end;
  nav_internal::PolyRef endRef = 0;
  if (!s->mesh->Nearest(goal, kReach, end, endRef)) return false;
  const int index = agent.crowdIndex_;
  dtCrowdAgent& ag = *s->crowd->getEditableAgent(index);
  agent.requested_ = goal;
  agent.destination_ = end;

  const float e[3] = {end.x, end.y, end.z};
  nav_internal::PolyRef path[kMaxPathPolygons];
  int count = 0;
  s->mesh->Query().findPath(ag.corridor.getFirstPoly(), endRef, ag.npos, e, &s->mesh->Filter(), path, &count,
                            kMaxPathPolygons);
  float shortBy = 0;
  if (count > 0 && path[count - 1] != endRef) {
    float closest[3];
    s->mesh->Query().closestPointOnPoly(path[count - 1], e, closest, nullptr);
    shortBy = dtVdist(closest, e);
  }
  const float tolerance = std::max(agent.radius, 0.0f) + std::max(agent.stoppingDistance, 0.0f);
  if (count == 0 || shortBy > tolerance) {
    s->crowd->resetMoveTarget(index);
    Halt(ag);
    agent.hasPath_ = false;
    const bool toldAlready = agent.unreachableTold_ && glm::distance(agent.toldGoal_, goal) < 1e-3f;
    if (!toldAlready) {
      Log::Warning("NAV: [" + agent.Name() + "] cannot reach " + NavPoint(goal) + "; no path leads there from " +
                   NavPoint(V(ag.npos)) + ", so it stands still");
    }
    agent.unreachableTold_ = true;
    agent.toldGoal_ = goal;
    return true;
  }
  s->crowd->requestMoveTarget(index, endRef, e);
  agent.hasPath_ = true;
  agent.unreachableTold_ = false;
  return true;
}

float NavigationWorld::State::Remaining(const NavMeshAgent& agent) const {
  const NavScene* s = CrowdOf(agent);
  if (!agent.hasPath_) return 0;
  if (!s) return glm::distance(agent.GetTransform().Position(), agent.requested_);
  const dtCrowdAgent& ag = *s->crowd->getAgent(agent.crowdIndex_);
  if (Pending(ag)) return glm::distance(V(ag.npos), agent.destination_);
  if (const float corners = CornerDistance(ag); corners >= 0) return corners;
  float points[kMaxStraightPoints * 3];
  int count = 0;
  const float* target = ag.corridor.getTarget();
  s->mesh->Query().findStraightPath(ag.npos, target, ag.corridor.getPath(), ag.corridor.getPathCount(), points, nullptr,
                                    nullptr, &count, kMaxStraightPoints);
  float total = 0;
  for (int i = 1; i < count; ++i) total += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
  return count > 0 ? total : glm::distance(V(ag.npos), agent.destination_);
}

// ---- the crowd step ----

// What the component says now: its fields, a transform moved by hand.
void NavigationWorld::State::PushAgent(NavScene& s, int index) {
  NavMeshAgent& agent = *s.members[static_cast<size_t>(index)].agent;
  const glm::vec3 at = agent.GetTransform().Position();
  const glm::vec3 moved = at - agent.placed_;
  if (glm::dot(moved, moved) > kMovedByHand * kMovedByHand) {
    Leave(agent);
    if (!Join(s, agent, at)) waiting.push_back(&agent);
    return;
  }
  CrowdMember& m = s.members[static_cast<size_t>(index)];
  dtCrowdAgent& ag = *s.crowd->getEditableAgent(index);
  if (agent.isStopped && !m.wasStopped) Halt(ag);  // stops on the spot, as asked
  m.wasStopped = agent.isStopped;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped ? 0 : ArrivalSpeed(agent, ag), m.passingFor > 0);
  if (std::memcmp(&params, &ag.params, sizeof params) != 0) s.crowd->updateAgentParameters(index, &params);
}

// Where the crowd moved it: the transform follows, turning towards its way.
void NavigationWorld::State::PullAgent(NavScene& s, int index, float delta) {
  NavMeshAgent& agent = *s.members[static_cast<size_t>(index)].agent;
  const dtCrowdAgent& ag = *s.crowd->getAgent(index);
  Transform& t = agent.GetTransform();
  const glm::vec3 position = V(ag.npos);
  const glm::vec3 velocity = V(ag.vel);
  const bool turning = velocity.x * velocity.x + velocity.z * velocity.z > 1e-4f && agent.angularSpeed > 0;
  if (turning) {
    t.SetPositionAndRotation(position, TurnTowards(t.Rotation(), velocity, agent.angularSpeed * delta));
    agent.placed_ = t.Position();
  } else if (position != agent.placed_) {
    t.SetPosition(position);
    agent.placed_ = t.Position();
  }
  NoteBlocked(s, s.members[static_cast<size_t>(index)], agent, ag, delta);
}

void NavigationWorld::State::NoteBlocked(const NavScene& s, CrowdMember& m, const NavMeshAgent& agent,
                                         const dtCrowdAgent& ag, float delta) {
  if (m.passingFor > 0) {
    m.passingFor -= delta;
    return;
  }
  const bool barelyMoves = dtVlen(ag.vel) < kBlockedSpeedShare * agent.speed;
  if (!barelyMoves) {
    m.blockedFor = 0;
    return;
  }
  const float corners = CornerDistance(ag);
  const bool wantsToWalk = agent.hasPath() && !agent.isStopped && agent.speed > 0 &&
                           (corners < 0 || corners > std::max(agent.stoppingDistance, 0.0f) + agent.radius);
  m.blockedFor = wantsToWalk ? m.blockedFor + delta : 0;
  if (m.blockedFor < kBlockedSeconds) return;
  // One at a time: two pushing through each other at once stay stuck.
  for (const CrowdMember& other : s.members)
    if (other.agent && other.passingFor > 0) return;
  m.blockedFor = 0;
  m.passingFor = kPassingSeconds;
}

namespace {
// Standing still with nowhere left to go: a crowd step would leave it as it is.
bool AtRest(const NavMeshAgent& agent, const dtCrowdAgent& ag) {
  if (!ag.active) return true;
  if (dtVlenSqr(ag.vel) > 0 || dtVlenSqr(ag.dvel) > 0) return false;
  if (Pending(ag)) return false;  // the step plans its path
  if (agent.isStopped || ag.targetState == DT_CROWDAGENT_TARGET_NONE) return true;
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  if (ag.ncorners == 0) return true;  // standing on its goal: no corner left to steer by
  const float corners = CornerDistance(ag);
  return corners >= 0 && corners <= std::max(agent.stoppingDistance, 0.0f) + kRestSlack;
}
}  // namespace

// Where each member stands and whether it rests; false when everyone rests.
bool NavigationWorld::State::GatherPlaces(NavScene& s) const {
  s.places.clear();
  bool anyoneWalks = false;
  for (int i = 0; i < s.span; ++i) {
    const NavMeshAgent* a = s.members[static_cast<size_t>(i)].agent;
    if (!a) continue;
    const dtCrowdAgent& ag = *s.crowd->getAgent(i);
    const bool resting = AtRest(*a, ag);
    anyoneWalks = anyoneWalks || !resting;
    s.places.push_back(
        {i, ag.npos[0], ag.npos[2], ag.params.radius, ag.params.collisionQueryRange, ag.params.maxSpeed, resting});
  }
  return anyoneWalks;
}

void NavigationWorld::State::StepScene(NavScene& s, float delta) {
  // An agent moved by hand leaves and joins again, perhaps at another index
  // or in a crowd made anew: the span is read afresh each time round.
  for (int i = 0; i < s.span; ++i)
    if (s.members[static_cast<size_t>(i)].agent) PushAgent(s, i);
  if (!s.crowd) return;
  // Most of the time everyone stands (clients seated, cooks at home): the
  // step is skipped until someone walks.
  if (!GatherPlaces(s)) return;
  s.plan.Lighten(*s.crowd, s.places, delta);
  s.crowd->update(delta, nullptr);
  s.plan.Restore(*s.crowd);
  for (int i = 0; i < s.span; ++i)
    if (s.members[static_cast<size_t>(i)].agent) PullAgent(s, i, delta);
}

}  // namespace engine
