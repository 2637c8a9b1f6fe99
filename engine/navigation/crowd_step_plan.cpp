#include "engine/navigation/crowd_step_plan.h"

#include <algorithm>

namespace engine::nav_internal {
namespace {

// Over what two agents may walk towards each other in a step.
constexpr float kSlack = 0.1f;
// How many steps apart an agent looks for a shortcut along its path.
constexpr unsigned kShortcutEvery = 4;

float Squared(float x) { return x * x; }

// The sampler picks among velocities no faster than the speed the crowd
// wants of the agent this step; with that at zero it can only answer
// standing still, as the desired velocity does.
bool CannotSpeedUp(const dtCrowdAgent& ag) {
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) return ag.params.maxSpeed <= 0;
  return ag.targetState == DT_CROWDAGENT_TARGET_NONE && ag.desiredSpeed <= 0;
}

}  // namespace

// Every pair once: crowds here are a few dozen agents, and a step of theirs
// costs far more than this.
void CrowdStepPlan::FindCompany(const std::vector<CrowdPlace>& places, float margin) {
  company_.assign(places.size(), Company{});
  for (size_t i = 0; i < places.size(); ++i) {
    const CrowdPlace& a = places[i];
    for (size_t j = i + 1; j < places.size(); ++j) {
      const CrowdPlace& b = places[j];
      const float reach = std::max(a.reach, b.reach) + margin;
      const float dx = a.x - b.x, dz = a.z - b.z;
      const float apart = dx * dx + dz * dz;
      if (apart > reach * reach) continue;
      const float touch = a.radius + b.radius + margin;
      if (apart <= touch * touch) company_[i].touching = company_[j].touching = true;
      // Each steers round those within its own reach, taken where they stand now.
      company_[i].anyone = company_[i].anyone || apart <= Squared(a.reach + kSlack);
      company_[j].anyone = company_[j].anyone || apart <= Squared(b.reach + kSlack);
      company_[i].walker = company_[i].walker || !b.resting;
      company_[j].walker = company_[j].walker || !a.resting;
    }
  }
}

// The step costs most in sampling velocities round neighbours and walls,
// and it takes every agent, standing or not.
// - An agent resting with nobody near enough to push or be pushed comes out
//   of the step as it went in. With no walker near it sits the step out;
//   with walkers near it stays for them to steer round, its own part skipped
//   when it cannot move anyway.
// - A walker with nobody near steers straight along its path: the mesh
//   already keeps it a radius off the walls, and sampling against walls
//   alone would only wobble it. One that cannot move has nothing to sample.
// - The look for a shortcut along the path (a ray cast) is taken in turns,
//   each agent every few steps: a shortcut found a few frames late bends
//   the way by less than a hand's breadth.
void CrowdStepPlan::Lighten(dtCrowd& crowd, const std::vector<CrowdPlace>& places, float delta) {
  float fastest = 0;
  for (const CrowdPlace& p : places) fastest = std::max(fastest, p.speed);
  FindCompany(places, kSlack + 2 * fastest * std::max(delta, 0.0f));
  dormant_.clear();
  held_.clear();
  changed_.clear();
  ++steps_;
  for (size_t k = 0; k < places.size(); ++k) {
    const int index = places[k].index;
    dtCrowdAgent& ag = *crowd.getEditableAgent(index);
    const Company& near = company_[k];
    const bool undisturbed = places[k].resting && !near.touching;
    if (undisturbed && !near.walker) {
      ag.active = false;
      dormant_.push_back(index);
      continue;
    }
    if (undisturbed && CannotSpeedUp(ag) && ag.state == DT_CROWDAGENT_STATE_WALKING) {
      ag.state = DT_CROWDAGENT_STATE_INVALID;  // the step passes over it but for its neighbours
      held_.push_back(index);
      continue;
    }
    unsigned char flags = ag.params.updateFlags;
    if (!near.anyone || CannotSpeedUp(ag)) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if ((steps_ + static_cast<unsigned>(index)) % kShortcutEvery != 0) flags &= ~DT_CROWD_OPTIMIZE_VIS;
    if (flags == ag.params.updateFlags) continue;
    changed_.push_back({index, ag.params.updateFlags});
    ag.params.updateFlags = flags;
  }
}

void CrowdStepPlan::Restore(dtCrowd& crowd) {
  for (const int index : dormant_) crowd.getEditableAgent(index)->active = true;
  for (const int index : held_) crowd.getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
  for (const Changed& c : changed_) crowd.getEditableAgent(c.index)->params.updateFlags = c.updateFlags;
  dormant_.clear();
  held_.clear();
  changed_.clear();
}

}  // namespace engine::nav_internal
