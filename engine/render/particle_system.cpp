#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/host.h"
#include "engine/platform/random.h"
#include "engine/render/particle_simulation.h"
#include "engine/scene/component_types.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;

float Between(const glm::vec2& range) { return GameRandom().Range(range.x, range.y); }

glm::vec3 RandomUnitVector() {
  const float z = GameRandom().Range(-1.0f, 1.0f);
  const float a = GameRandom().Range(0.0f, 2 * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Where a new particle starts and which way it goes, in the object's space.
void SpawnPoint(const ParticleSystem& s, glm::vec3& position, glm::vec3& direction) {
  switch (s.shape) {
    case ParticleShape::Sphere: {
      direction = RandomUnitVector();
      position = direction * s.shapeRadius * std::cbrt(GameRandom().Value());
      break;
    }
    case ParticleShape::Cone: {
      const float around = GameRandom().Range(0.0f, 2 * kPi);
      const float out = std::sqrt(GameRandom().Value());  // uniform over the disc
      const float tilt = glm::radians(std::clamp(s.coneAngle, 0.0f, 90.0f)) * out;
      const glm::vec2 radial(std::cos(around), std::sin(around));
      position = glm::vec3(radial * s.shapeRadius * out, 0);
      direction = glm::vec3(radial * std::sin(tilt), std::cos(tilt));
      break;
    }
    case ParticleShape::Box: {
      const glm::vec3 half = 0.5f * s.boxSize;
      position = {GameRandom().Range(-half.x, half.x), GameRandom().Range(-half.y, half.y),
                  GameRandom().Range(-half.z, half.z)};
      direction = {0, 0, 1};
      break;
    }
  }
}

}  // namespace

// Only systems with something to do are walked each frame; the simulation
// lets a system go once it has stopped and its last particle has died.
void ParticleSystem::Enrol() { ParticleSimulation::Ensure(Object().GetHost()).Enrol(*this); }

void ParticleSystem::OnEnable() {
  ParticleSimulation::Ensure(Object().GetHost());
  if (playOnAwake) Play();
  if (playing_ || !particles_.empty()) Enrol();
}

void ParticleSystem::OnDisable() {
  if (auto* simulation = Object().GetHost().GetSystem<ParticleSimulation>()) simulation->Withdraw(*this);
  playing_ = false;
  finishPending_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  playing_ = true;
  finishPending_ = true;
  time_ = 0;
  emitCarry_ = 0;
  if (IsActiveAndEnabled()) Enrol();
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) EmitOne();
  if (n > 0) finishPending_ = true;
  if (n > 0 && IsActiveAndEnabled()) Enrol();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  glm::vec3 position, direction;
  SpawnPoint(*this, position, direction);
  Particle p;
  const float speed = Between(startSpeed);
  p.lifetime = std::max(1e-3f, Between(startLifetime));
  p.size = std::max(0.0f, Between(startSize));
  p.rotation = Between(startRotation);
  p.rotationSpeed = Between(rotationSpeed);
  p.color = startColor;
  if (simulationSpace == ParticleSpace::World) {
    p.position = GetTransform().TransformPoint(position);
    p.velocity = GetTransform().TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.nextStep = firstStep_ + steps_.size();  // moves from the next frame on
  particles_.push_back(p);
}

void ParticleSystem::EmitDue(float from, float to, float dt) {
  emitCarry_ += std::max(0.0f, emissionRate) * dt;
  const int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  for (int i = 0; i < due; ++i) EmitOne();
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) EmitOne();
}

// Ages are kept frame by frame, exactly: deaths decide when the particle cap
// lets new ones in, and so how many random numbers emission draws. Motion is
// only recorded; most particles (all of them without a window) die unseen,
// and those that are looked at take the recorded steps then.
void ParticleSystem::Advance(float dt) {
  if (particles_.empty()) {
    ForgetSteps();
    return;
  }
  glm::vec3 gravityStep = glm::vec3(0, -kGravity * gravity * dt, 0);
  if (simulationSpace == ParticleSpace::Local) gravityStep = glm::inverse(GetTransform().Rotation()) * gravityStep;
  steps_.push_back({dt, std::max(0.0f, 1 - drag * dt), gravityStep});
  bool anyDied = false;
  for (Particle& p : particles_) {
    p.age += dt;
    anyDied |= p.age >= p.lifetime;
  }
  if (anyDied) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (steps_.size() >= stepsBeforePrune_) PruneSteps();
}

// The steps every living particle has already taken are dropped. A particle
// lives at most its lifetime, so what is kept spans about one lifetime.
void ParticleSystem::PruneSteps() {
  uint64_t needed = firstStep_ + steps_.size();
  for (const Particle& p : particles_) needed = std::min(needed, p.nextStep);
  const size_t drop = static_cast<size_t>(std::max(needed, firstStep_) - firstStep_);
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  firstStep_ += drop;
  // Very long lives would keep many steps: past a bound they are taken now.
  if (steps_.size() >= kMostStepsKept) CatchUp();
  stepsBeforePrune_ = std::max(kStepsBeforePrune, 2 * steps_.size());
}

void ParticleSystem::CatchUp() const {
  if (steps_.empty()) return;
  const uint64_t end = firstStep_ + steps_.size();
  for (Particle& p : particles_) {
    // The same operations, in the same order, as a step taken frame by frame.
    for (uint64_t s = std::max(p.nextStep, firstStep_); s < end; ++s) {
      const MotionStep& m = steps_[static_cast<size_t>(s - firstStep_)];
      p.velocity = (p.velocity + m.gravity) * m.keep;
      p.position += p.velocity * m.dt;
      p.rotation += p.rotationSpeed * m.dt;
    }
    p.nextStep = end;
  }
  ForgetSteps();
}

void ParticleSystem::ForgetSteps() const {
  firstStep_ += steps_.size();
  steps_.clear();
}

const std::vector<Particle>& ParticleSystem::Particles() const {
  CatchUp();
  return particles_;
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  Advance(dt);
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  while (playing_ && remaining > 0) {
    const float left = cycle - time_;
    if (remaining < left) {
      EmitDue(time_, time_ + remaining, remaining);
      time_ += remaining;
      break;
    }
    EmitDue(time_, cycle, left);
    remaining -= left;
    if (looping) {
      time_ = 0;
    } else {
      time_ = cycle;
      playing_ = false;
    }
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  if (!finishPending_ || IsAlive()) return;
  finishPending_ = false;
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: Object().SetActive(false); break;
    case ParticleStopAction::Destroy: Object().GetHost().Destroy(&Object()); break;
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return sizeOverLifetime.Empty() ? p.size : p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

}  // namespace engine
