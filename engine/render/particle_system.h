#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/array.h"
#include "engine/data/enum_json.h"
#include "engine/render/color_gradient.h"
#include "engine/tween/curve.h"

namespace engine {

enum class ParticleShape { Sphere, Cone, Box };
ENGINE_ENUM_JSON(ParticleShape, "particle shape", "sphere", "cone", "box")
enum class ParticleSpace { Local, World };
ENGINE_ENUM_JSON(ParticleSpace, "particle space", "local", "world")
enum class ParticleStopAction { None, Disable, Destroy };
ENGINE_ENUM_JSON(ParticleStopAction, "particle stop action", "none", "disable", "destroy")
enum class ParticleBlend { Alpha, Additive };
ENGINE_ENUM_JSON(ParticleBlend, "particle blend", "alpha", "additive")

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;

  template <class V>
  void Reflect(V& v) {
    v("time", time);
    v("count", count);
  }
};

struct Particle {
  glm::vec3 position{0};  // world or the object's local space, as the system simulates
  glm::vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;       // degrees
  float rotationSpeed = 0;  // degrees per second
  glm::vec4 color{1};
  uint64_t nextStep = 0;  // the first of its system's recorded motion steps it has not taken
};

// Emits and moves camera-facing particles. Simulated each frame by the
// ParticleSimulation system (also without a window), drawn by the renderer.
// Random values come from the game's generator, so seeded runs repeat.
// Ranges are (min, max) pairs drawn uniformly. Emission follows the object's
// +z (the cone's axis).
class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  glm::vec2 startLifetime{1, 1};
  glm::vec2 startSpeed{2, 2};
  glm::vec2 startSize{0.3f, 0.3f};
  glm::vec2 startRotation{0, 0};  // degrees
  glm::vec2 rotationSpeed{0, 0};  // degrees per second
  glm::vec4 startColor{1, 1, 1, 1};
  ColorGradient colorOverLifetime;  // multiplies startColor over 0..1 of a life; no keys: white
  AnimationCurve sizeOverLifetime;  // multiplies the size over 0..1 of a life; no keys: 1
  float gravity = 0;                // times 9.81 m/s² downwards
  float drag = 0;                   // share of the speed lost per second
  float emissionRate = 10;          // particles per second while playing
  Array<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.5f;
  float coneAngle = 25;  // degrees off the axis
  glm::vec3 boxSize{1, 1, 1};
  ParticleSpace simulationSpace = ParticleSpace::Local;
  std::string texture;  // sprite name; empty: a round soft dot
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleStopAction stopAction = ParticleStopAction::None;

  // Starts a cycle from its beginning (bursts again).
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits n particles now, playing or not.
  void Emit(int n);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Brought up to date first: motion is taken when someone looks (see Advance).
  const std::vector<Particle>& Particles() const;
  float CycleTime() const { return time_; }

  // One step of `dt` seconds: emit, move, age, and the stop action once done.
  void Simulate(float dt);
  // The particle's colour and size at its age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("useUnscaledTime", useUnscaledTime);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startRotation", startRotation);
    v("rotationSpeed", rotationSpeed);
    v("startColor", startColor);
    v("colorOverLifetime", colorOverLifetime);
    v("sizeOverLifetime", sizeOverLifetime);
    v("gravity", gravity);
    v("drag", drag);
    v("emissionRate", emissionRate);
    v("bursts", bursts);
    v("maxParticles", maxParticles);
    v("shape", shape);
    v("shapeRadius", shapeRadius);
    v("coneAngle", coneAngle);
    v("boxSize", boxSize);
    v("simulationSpace", simulationSpace);
    v("texture", texture);
    v("blend", blend);
    v("stopAction", stopAction);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;
  int simulationSlot_ = -1;  // where the simulation keeps it while it has work
  void Enrol();

  void EmitOne();
  void EmitDue(float from, float to, float dt);
  void Advance(float dt);
  void FinishIfDone();
  void PruneSteps();
  void CatchUp() const;
  void ForgetSteps() const;

  // One frame's motion, recorded for the particles to take when next looked at.
  struct MotionStep {
    float dt;
    float keep;  // the share of the speed that drag leaves
    glm::vec3 gravity;
  };

  // Motion is owed, not lost: positions are brought up to date when read,
  // taking exactly the steps a frame-by-frame walk would have taken.
  mutable std::vector<Particle> particles_;
  mutable std::vector<MotionStep> steps_;  // steps_[i] has the number firstStep_ + i
  mutable uint64_t firstStep_ = 0;
  size_t stepsBeforePrune_ = kStepsBeforePrune;
  static constexpr size_t kStepsBeforePrune = 256;
  static constexpr size_t kMostStepsKept = 4096;
  bool playing_ = false;
  bool finishPending_ = false;  // played since the last stop action
  float time_ = 0;
  float emitCarry_ = 0;
};

}  // namespace engine
