// Cost of navigation on a default level: the host's crowd step with 100
// agents walking on the level's mesh against a raw DetourCrowd stepping the
// same agents on the same mesh with the same parameters and the same step
// plan (goal: host at most 1.2× raw), and building the level's mesh from its
// marked objects (goal: at most 50 ms). `overlapping_pairs` (pairs closer
// than nine tenths of their radii, a frame) and `mean_speed` tell how well
// the host's walkers avoid each other and get on.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/frame_samples.h"
#include "bench/support/game_boot.h"
#include "engine/core/host.h"
#include "engine/navigation/crowd_step_plan.h"
#include "engine/navigation/nav_input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_world_state.h"
#include "engine/navigation/navigation_world.h"
#include "engine/platform/log.h"

namespace {

using engine::nav_internal::NavMesh;
using engine::nav_internal::PolyRef;

constexpr float kFrame = 1.0f / 60;
constexpr int kAgents = 100;
constexpr float kStageGap = 30;

std::vector<const engine::NavMeshSource*> LevelSources(engine::Host& host) {
  std::vector<const engine::NavMeshSource*> out;
  for (const engine::NavMeshSource* s : host.FindObjectsOfType<engine::NavMeshSource>()) out.push_back(s);
  return out;
}

std::shared_ptr<NavMesh> BuildFrom(engine::Host& host) {
  std::string error;
  auto mesh = NavMesh::Build(engine::GatherNavInput(LevelSources(host)), engine::NavBuildSettings{}, error);
  if (!mesh) engine::Log::Error("BENCH: " + error);
  return mesh;
}

bool Reachable(const NavMesh& mesh, const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a, b;
  PolyRef ra = 0, rb = 0;
  if (!mesh.Nearest(from, glm::vec3(0.3f, 1, 0.3f), a, ra) || !mesh.Nearest(to, glm::vec3(0.3f, 1, 0.3f), b, rb))
    return false;
  PolyRef path[512];
  int count = 0;
  mesh.Query().findPath(ra, rb, &a.x, &b.x, &mesh.Filter(), path, &count, 512);
  return count > 0 && path[count - 1] == rb;
}

// Two ends of a walk on the same stage for each agent, spread over the
// dining rooms, kitchens and the pavement, each reachable from the other.
struct Walks {
  std::vector<glm::vec3> from, to;
  explicit Walks(const NavMesh& mesh) {
    uint32_t seed = 12345;
    const auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    while (static_cast<int>(from.size()) < kAgents) {
      const float z0 = kStageGap * static_cast<float>(from.size() % 3);
      const glm::vec3 a(next(-8, 12), 0, z0 + next(-9, 9)), b(next(-8, 12), 0, z0 + next(-9, 9));
      if (glm::distance(a, b) > 6 && Reachable(mesh, a, b) && Reachable(mesh, b, a)) {
        from.push_back(a);
        to.push_back(b);
      }
    }
  }
};

// The settings the host gives an agent with the component's defaults.
dtCrowdAgentParams DefaultParams() {
  dtCrowdAgentParams p{};
  p.radius = 0.4f;
  p.height = 1.8f;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 0.5f + 3.0f * 50 / 99;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  return p;
}

// The same walkers on raw DetourCrowd: no components, no transforms.
class RawCrowd {
 public:
  RawCrowd(const NavMesh& mesh, const Walks& walks) : mesh_(mesh), walks_(walks) {
    crowd_->init(128, 2, &mesh.Detour());
    const dtObstacleAvoidanceParams sampling = engine::AvoidanceSampling();
    crowd_->setObstacleAvoidanceParams(0, &sampling);
    const dtCrowdAgentParams params = DefaultParams();
    for (int i = 0; i < kAgents; ++i) {
      glm::vec3 at;
      PolyRef ref = 0;
      mesh.Nearest(walks.from[i], glm::vec3(5), at, ref);
      crowd_->addAgent(&at.x, &params);
      Send(i, walks.to[i]);
    }
    heading_.assign(kAgents, true);
  }
  ~RawCrowd() { dtFreeCrowd(crowd_); }
  // Lightened as the host lightens its steps; these agents never rest.
  void Step() {
    places_.clear();
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent& ag = *crowd_->getAgent(i);
      places_.push_back(
          {i, ag.npos[0], ag.npos[2], ag.params.radius, ag.params.collisionQueryRange, ag.params.maxSpeed, false});
    }
    plan_.Lighten(*crowd_, places_, kFrame);
    crowd_->update(kFrame, nullptr);
    plan_.Restore(*crowd_);
  }
  // Turns back each agent near its end, as the host side does.
  void TurnArrived() {
    for (int i = 0; i < kAgents; ++i) {
      const float* p = crowd_->getAgent(i)->npos;
      const glm::vec3 goal = heading_[i] ? walks_.to[i] : walks_.from[i];
      if (glm::distance(glm::vec3(p[0], p[1], p[2]), goal) > 0.5f) continue;
      heading_[i] = !heading_[i];
      Send(i, heading_[i] ? walks_.to[i] : walks_.from[i]);
    }
  }

 private:
  void Send(int i, const glm::vec3& goal) {
    glm::vec3 at;
    PolyRef ref = 0;
    mesh_.Nearest(goal, glm::vec3(5), at, ref);
    crowd_->requestMoveTarget(i, ref, &at.x);
  }
  const NavMesh& mesh_;
  const Walks& walks_;
  dtCrowd* crowd_ = dtAllocCrowd();
  std::vector<bool> heading_;
  std::vector<engine::nav_internal::CrowdPlace> places_;
  engine::nav_internal::CrowdStepPlan plan_;
};

class HostCrowd {
 public:
  HostCrowd(engine::Host& host, const Walks& walks) : walks_(walks) {
    engine::Scene* level = host.FindObjectOfType<engine::NavMeshSource>()->Object().GetScene();
    for (int i = 0; i < kAgents; ++i) {
      engine::SceneObject* o = host.CreateObject("Walker" + std::to_string(i), level);
      o->GetTransform().SetPosition(walks.from[i]);
      agents_.push_back(o->AddComponent<engine::NavMeshAgent>());
      agents_.back()->SetDestination(walks.to[i]);
    }
    heading_.assign(kAgents, true);
  }
  void TurnArrived() {
    for (int i = 0; i < kAgents; ++i) {
      const glm::vec3 goal = heading_[i] ? walks_.to[i] : walks_.from[i];
      if (glm::distance(agents_[i]->GetTransform().Position(), goal) > 0.5f) continue;
      heading_[i] = !heading_[i];
      agents_[i]->SetDestination(heading_[i] ? walks_.to[i] : walks_.from[i]);
    }
  }
  float MeanSpeed() const {
    float sum = 0;
    for (const engine::NavMeshAgent* a : agents_) sum += glm::length(a->velocity());
    return sum / kAgents;
  }
  // Pairs standing closer than nine tenths of their radii: how well they avoid each other.
  int Overlapping() const {
    int pairs = 0;
    for (size_t i = 0; i < agents_.size(); ++i)
      for (size_t j = i + 1; j < agents_.size(); ++j) {
        const glm::vec3 d = agents_[i]->GetTransform().Position() - agents_[j]->GetTransform().Position();
        const float near = 0.9f * (agents_[i]->radius + agents_[j]->radius);
        if (d.x * d.x + d.z * d.z < near * near) ++pairs;
      }
    return pairs;
  }

 private:
  const Walks& walks_;
  std::vector<engine::NavMeshAgent*> agents_;
  std::vector<bool> heading_;
};

// Both crowds stepped in turn on each iteration, so the ratio survives a busy machine.
void BM_HostCrowdAgainstRawDetour(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::BootedGame game;
  game.StepPastLevelLoad();
  engine::NavigationWorld& world = engine::NavigationWorld::Ensure(game.Host());
  const std::shared_ptr<NavMesh> mesh = BuildFrom(game.Host());
  if (!mesh) return state.SkipWithError("the level has no navigation mesh");
  const Walks walks(*mesh);
  HostCrowd host(game.Host(), walks);
  RawCrowd raw(*mesh, walks);
  bench::FrameSamples hostSteps, rawSteps;
  float speed = 0;
  int steps = 0;
  long overlapping = 0;
  for (auto _ : state) {
    hostSteps.Time([&] { world.Step(kFrame); });
    rawSteps.Time([&] { raw.Step(); });
    host.TurnArrived();
    raw.TurnArrived();
    speed += host.MeanSpeed();
    overlapping += host.Overlapping();
    ++steps;
  }
  const double hostUs = hostSteps.MedianMicroseconds(), rawUs = rawSteps.MedianMicroseconds();
  state.counters["agents"] = world.CrowdAgentCount();
  state.counters["host_us"] = hostUs;
  state.counters["raw_us"] = rawUs;
  state.counters["host_over_raw"] = rawUs > 0 ? hostUs / rawUs : 0;
  state.counters["mean_speed"] = steps > 0 ? speed / static_cast<float>(steps) : 0;
  state.counters["overlapping_pairs"] = steps > 0 ? static_cast<double>(overlapping) / steps : 0;
}
BENCHMARK(BM_HostCrowdAgainstRawDetour)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Gathering the level's marked shapes and building its mesh, as a level load does.
void BM_BuildLevelNavMesh(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::BootedGame game;
  game.StepPastLevelLoad();
  const std::vector<const engine::NavMeshSource*> sources = LevelSources(game.Host());
  bench::FrameSamples builds;
  int polygons = 0;
  size_t shapes = 0;
  for (auto _ : state) {
    builds.Time([&] {
      const engine::NavInput input = engine::GatherNavInput(sources);
      std::string error;
      const auto mesh = NavMesh::Build(input, engine::NavBuildSettings{}, error);
      polygons = mesh ? mesh->PolygonCount() : 0;
      shapes = input.shapeHashes.size();
    });
  }
  state.counters["build_ms"] = builds.MedianMicroseconds() / 1000;
  state.counters["polygons"] = polygons;
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_BuildLevelNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
