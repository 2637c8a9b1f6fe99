// Cost of the physics world: one fixed step with 1,000 sleeping and 100 active
// spheres (a busy level), the same scene stepped by raw Bullet beside it, and
// queries and steps among 5,000 colliders. Goal: the layer at most 1.2× raw
// Bullet on the same scene and settings.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/frame_samples.h"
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
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
  return o;
}

engine::Rigidbody* Sphere(engine::Host& host, const glm::vec3& at) {
  engine::SceneObject* o = host.CreateObject("sphere");
  o->GetTransform().SetPosition(at);
  o->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->SetDrag(0.2f);
  body->SetAngularDrag(0.5f);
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
      const glm::vec3 cell(static_cast<float>(i % 10), 1.0f + 0.1f * static_cast<float>(i % 7),
                           static_cast<float>(i / 10));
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

// The scene above built straight on Bullet, with the settings the layer gives
// its world and bodies (gravity, damping from drag, friction, sleeping speeds,
// swept spheres for small fast bodies, bounds kept for still objects), and
// nothing of the layer: no placement sync, contacts or triggers. Moving
// bodies report their poses through a motion state, as a game on Bullet
// needs them back every step.
class RawSpheres {
 public:
  RawSpheres() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    AddBody(floorShape_, 0, {15, -0.5f, 10});
    const int side = static_cast<int>(std::ceil(std::sqrt(1000.0f)));
    for (int i = 0; i < 1000; ++i) {
      const btVector3 cell(static_cast<float>(i % side) * 0.6f, 0.25f, static_cast<float>(i / side) * 0.6f);
      AddBody(sphere_, 1, cell)->setActivationState(ISLAND_SLEEPING);
    }
    for (int i = 0; i < 100; ++i) active_.push_back(AddBody(sphere_, 1, {30, 0, 0}));
    Drop();
  }
  ~RawSpheres() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* o = world_.getCollisionObjectArray()[i];
      world_.removeCollisionObject(o);
    }
  }
  // The same drop as ActiveSpheres::Drop.
  void Drop() {
    for (size_t i = 0; i < active_.size(); ++i) {
      const btVector3 cell(static_cast<float>(i % 10) * 0.7f, 1.0f + 0.1f * static_cast<float>(i % 7),
                           static_cast<float>(i / 10) * 0.7f);
      btTransform t = btTransform::getIdentity();
      t.setOrigin(btVector3(30, 0, 0) + cell);
      active_[i]->setWorldTransform(t);
      active_[i]->setInterpolationWorldTransform(t);
      active_[i]->setLinearVelocity({i % 3 == 0 ? 1.5f : -0.5f, 0, i % 2 == 0 ? 1.0f : -1.0f});
      active_[i]->activate(true);
    }
  }
  void Step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  btRigidBody* AddBody(btCollisionShape& shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btTransform t = btTransform::getIdentity();
    t.setOrigin(at);
    btMotionState* motion = nullptr;
    if (mass > 0) motion = motions_.emplace_back(std::make_unique<btDefaultMotionState>(t)).get();
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motion, &shape, inertia));
    body->setWorldTransform(t);
    body->setFriction(0.6f);
    body->setRestitution(0);
    if (mass > 0) {
      body->setSleepingThresholds(0.2f, 0.3f);
      body->setDamping(1.0f - std::exp(-0.2f), 1.0f - std::exp(-0.5f));
      body->setCcdMotionThreshold(0.5f * 0.25f);
      body->setCcdSweptSphereRadius(0.4f * 0.25f);
    }
    world_.addRigidBody(body.get());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btBoxShape floorShape_{btVector3(40, 0.5f, 40)};
  btSphereShape sphere_{0.25f};
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> active_;
};

// Both worlds stepped in turn on each iteration, so the ratio survives a busy
// machine. Goal: layer_over_raw at most 1.2.
void BM_LayerAgainstRawBullet(benchmark::State& state) {
  engine::Host host;
  engine::PhysicsWorld& world = engine::Physics();
  StaticBox(host, {15, -0.5f, 10}, {80, 1, 80});
  AddSleepingSpheres(host, 1000, {0, 0, 0});
  ActiveSpheres active(host, 100, {30, 0, 0});
  RawSpheres raw;
  world.Simulate(kStep);
  raw.Step();
  bench::FrameSamples layerSteps, rawSteps;
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      active.Drop();
      raw.Drop();
    }
    layerSteps.Time([&] { world.Simulate(kStep); });
    rawSteps.Time([&] { raw.Step(); });
  }
  const double layer = layerSteps.MedianMicroseconds(), bare = rawSteps.MedianMicroseconds();
  state.counters["layer_us"] = layer;
  state.counters["raw_us"] = bare;
  state.counters["layer_over_raw"] = bare > 0 ? layer / bare : 0;
}
BENCHMARK(BM_LayerAgainstRawBullet)->Unit(benchmark::kMicrosecond);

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
