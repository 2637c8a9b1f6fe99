// Cost of the physics world: one fixed step with 1,000 sleeping and 100 active
// spheres (a busy level), and queries and steps among 5,000 colliders.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr float kStep = 0.02f;

engine::SceneObject* StaticBox(engine::Host& host, const glm::vec3& at, const glm::vec3& size) {
  engine::SceneObject* o = host.CreateObject("box");
  o->GetTransform().SetPosition(at);
  o->AddComponent<engine::BoxCollider>()->size = size;
  return o;
}

engine::Rigidbody* Sphere(engine::Host& host, const glm::vec3& at) {
  engine::SceneObject* o = host.CreateObject("sphere");
  o->GetTransform().SetPosition(at);
  o->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->drag = 0.2f;
  body->angularDrag = 0.5f;
  return body;
}

// Spheres resting on the floor in a grid, spaced so they do not touch, asleep.
std::vector<engine::Rigidbody*> AddSleepingSpheres(engine::Host& host, int count, const glm::vec3& corner) {
  std::vector<engine::Rigidbody*> out;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    const glm::vec3 cell(static_cast<float>(i % side) * 0.6f, 0.25f, static_cast<float>(i / side) * 0.6f);
    out.push_back(Sphere(host, corner + cell));
    out.back()->Sleep();
  }
  return out;
}

int CountAsleep(const std::vector<engine::Rigidbody*>& bodies) {
  int n = 0;
  for (const engine::Rigidbody* b : bodies) n += b->IsSleeping() ? 1 : 0;
  return n;
}

// Dropped again and again, with sideways speeds that make them meet.
class ActiveSpheres {
 public:
  ActiveSpheres(engine::Host& host, int count, const glm::vec3& corner) : corner_(corner) {
    for (int i = 0; i < count; ++i) bodies_.push_back(Sphere(host, corner));
    Drop();
  }
  void Drop() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      const glm::vec3 cell(static_cast<float>(i % 10), 1.0f + 0.1f * static_cast<float>(i % 7), static_cast<float>(i / 10));
      bodies_[i]->GetTransform().SetPosition(corner_ + cell * glm::vec3(0.7f, 1, 0.7f));
      bodies_[i]->SetVelocity({i % 3 == 0 ? 1.5f : -0.5f, 0, i % 2 == 0 ? 1.0f : -1.0f});
    }
  }
  int Awake() const {
    int n = 0;
    for (const engine::Rigidbody* b : bodies_) n += b->IsSleeping() ? 0 : 1;
    return n;
  }

 private:
  glm::vec3 corner_;
  std::vector<engine::Rigidbody*> bodies_;
};

void BM_StepSleepingAndActiveSpheres(benchmark::State& state) {
  engine::Host host;
  engine::PhysicsWorld& world = engine::Physics();
  StaticBox(host, {15, -0.5f, 10}, {80, 1, 80});
  const std::vector<engine::Rigidbody*> sleeping = AddSleepingSpheres(host, 1000, {0, 0, 0});
  ActiveSpheres active(host, 100, {30, 0, 0});
  world.Simulate(kStep);
  int steps = 0, awake = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      awake += active.Awake();
      active.Drop();  // before they settle and fall asleep
    }
    world.Simulate(kStep);
  }
  state.counters["bodies"] = static_cast<double>(world.BodyCount());
  state.counters["awake_of_100"] = steps >= 100 ? static_cast<double>(awake) / (steps / 100) : 100;
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["asleep_of_1000"] = CountAsleep(sleeping);
}
BENCHMARK(BM_StepSleepingAndActiveSpheres)->Unit(benchmark::kMicrosecond);

// 2,500 static boxes and 2,500 sleeping spheres on them, over a 100 × 100 area.
struct CrowdedLevel {
  engine::Host host;
  engine::PhysicsWorld& world = engine::Physics();
  CrowdedLevel() {
    StaticBox(host, {50, -0.5f, 50}, {110, 1, 110});
    for (int i = 0; i < 2500; ++i) {
      const glm::vec3 cell(static_cast<float>(i % 50) * 2, 0.5f, static_cast<float>(i / 50) * 2);
      StaticBox(host, cell, glm::vec3(1))->SetLayer(i % 4);
      Sphere(host, cell + glm::vec3(1, -0.25f, 1))->Sleep();
    }
    world.Simulate(kStep);
  }
  // Casting points spread over the level, visited in turn.
  glm::vec3 Point(int64_t i) const {
    const int64_t k = (i * 37) % 2500;
    return {static_cast<float>(k % 50) * 2 + 0.3f, 10, static_cast<float>(k / 50) * 2 + 0.6f};
  }
};

void BM_RaycastDownAmong5000(benchmark::State& state) {
  CrowdedLevel level;
  int64_t i = 0, hits = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += level.world.Raycast(level.Point(i++), {0, -1, 0}, 20, engine::kAllLayers, &hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(i, 1));
}
BENCHMARK(BM_RaycastDownAmong5000);

void BM_SphereCastDownAmong5000(benchmark::State& state) {
  CrowdedLevel level;
  int64_t i = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(level.world.SphereCast(level.Point(i++), 0.4f, {0, -1, 0}, 20, engine::kAllLayers, &hit));
  }
}
BENCHMARK(BM_SphereCastDownAmong5000);

void BM_RaycastAllAcrossAmong5000(benchmark::State& state) {
  CrowdedLevel level;
  int64_t i = 0;
  size_t hits = 0;
  for (auto _ : state) {
    const float z = static_cast<float>(i++ % 50) * 2;
    hits += level.world.RaycastAll({-5, 0.5f, z}, {1, 0, 0}, 120, engine::LayerBit(1) | engine::LayerBit(2)).size();
  }
  state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(i, 1));
}
BENCHMARK(BM_RaycastAllAcrossAmong5000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereAmong5000(benchmark::State& state) {
  CrowdedLevel level;
  int64_t i = 0;
  for (auto _ : state) {
    glm::vec3 at = level.Point(i++);
    at.y = 0.5f;
    benchmark::DoNotOptimize(level.world.OverlapSphere(at, 2.5f));
  }
}
BENCHMARK(BM_OverlapSphereAmong5000);

// What 5,000 idle colliders cost a step: every placement is checked for changes.
void BM_StepAmong5000Idle(benchmark::State& state) {
  CrowdedLevel level;
  for (auto _ : state) level.world.Simulate(kStep);
  state.counters["bodies"] = static_cast<double>(level.world.BodyCount());
}
BENCHMARK(BM_StepAmong5000Idle)->Unit(benchmark::kMicrosecond);

}  // namespace
