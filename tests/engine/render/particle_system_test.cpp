#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/render/frame_view.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/quad_list.h"
#include "engine/render/transparent_geometry.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 64;

class ParticleSystemTest : public ::testing::Test {
 protected:
  Host host;
  // A one-shot: no emission over time, nothing moving, long-lived particles.
  ParticleSystem* Make(int burst, bool looping = false, float lifetime = 10) {
    SceneObject* o = host.CreateObject("Effect");
    auto* p = o->AddComponent<ParticleSystem>();
    p->looping = looping;
    p->emissionRate = 0;
    p->startSpeed = {0, 0};
    p->startLifetime = {lifetime, lifetime};
    if (burst > 0) p->bursts = {ParticleBurst{0, burst}};
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountOnTheFirstFrameAndIsSimulatedWithoutAWindow) {
  ParticleSystem* p = Make(30);
  EXPECT_NE(host.GetSystem<ParticleSimulation>(), nullptr);
  EXPECT_EQ(p->ParticleCount(), 0);
  host.Step(kFrame);
  EXPECT_EQ(p->ParticleCount(), 30);
  host.StepFrames(10, kFrame);
  EXPECT_EQ(p->ParticleCount(), 30);  // the burst does not repeat within the cycle
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem* p = Make(5, false, 0.5f);
  host.Step(kFrame);
  host.StepFrames(31, kFrame);
  EXPECT_EQ(p->ParticleCount(), 5);
  host.Step(kFrame);  // 32 frames of age: half a second
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_TRUE(p->IsPlaying());  // the one-second cycle is still running
  host.StepFrames(32, kFrame);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, EmissionOverTimeAndLoopedBursts) {
  const struct {
    const char* name;
    float rate;
    float duration;
    bool looping;
    int burst;
    int frames;
    int expected;
  } cases[] = {
      {"rate for a second", 64, 1, false, 0, 64, 64},
      {"rate stops with the cycle", 64, 0.5f, false, 0, 64, 32},
      {"rate keeps going when looping", 64, 0.5f, true, 0, 64, 64},
      {"a burst each cycle", 0, 0.25f, true, 5, 64, 20},
  };
  for (const auto& c : cases) {
    ParticleSystem* p = Make(c.burst, c.looping);
    p->emissionRate = c.rate;
    p->duration = c.duration;
    host.StepFrames(c.frames, kFrame);
    EXPECT_EQ(p->ParticleCount(), c.expected) << c.name;
    host.Destroy(&p->Object());
  }
}

TEST_F(ParticleSystemTest, StopActionsRunOnceTheLastParticleIsGone) {
  ParticleSystem* destroyed = Make(3, false, 0.25f);
  destroyed->stopAction = ParticleStopAction::Destroy;
  ParticleSystem* disabled = Make(3, false, 0.25f);
  disabled->stopAction = ParticleStopAction::Disable;
  Handle<SceneObject> destroyedObject(&destroyed->Object());
  SceneObject* disabledObject = &disabled->Object();
  host.StepFrames(32, kFrame);  // particles gone, the one-second cycle not over
  EXPECT_TRUE(destroyedObject);
  EXPECT_TRUE(disabledObject->ActiveSelf());
  host.StepFrames(40, kFrame);
  EXPECT_FALSE(destroyedObject);
  EXPECT_FALSE(disabledObject->ActiveSelf());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearOrNotIsTheCallersChoice) {
  ParticleSystem* p = Make(0, true);
  p->emissionRate = 64;
  host.StepFrames(4, kFrame);
  p->Stop();
  host.StepFrames(4, kFrame);
  EXPECT_EQ(p->ParticleCount(), 4);
  EXPECT_TRUE(p->IsAlive());
  p->Stop(true);
  EXPECT_FALSE(p->IsAlive());
  p->Emit(7);
  EXPECT_EQ(p->ParticleCount(), 7);
  p->maxParticles = 9;
  p->Emit(5);
  EXPECT_EQ(p->ParticleCount(), 9);
}

TEST_F(ParticleSystemTest, GravityAcceleratesParticlesDownwards) {
  ParticleSystem* p = Make(1);
  p->gravity = 1;
  host.StepFrames(65, kFrame);  // emitted on the first frame, then one second of fall
  ASSERT_EQ(p->ParticleCount(), 1);
  EXPECT_NEAR(p->Particles()[0].velocity.y, -9.81f, 1e-3f);
  EXPECT_LT(p->Particles()[0].position.y, -4.5f);
}

// A local-space particle rides with its emitter; a world-space one stays put.
TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  FrameView view;  // camera axes only, for the quads
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    ParticleSystem* p = Make(1);
    p->shapeRadius = 0;
    p->simulationSpace = space;
    host.Step(kFrame);
    p->GetTransform().SetPosition({10, 0, 0});
    QuadList quads;
    AppendParticles(*p, view, quads);
    ASSERT_EQ(quads.vertices.size(), 4u);
    glm::vec3 centre(0);
    for (const QuadVertex& v : quads.vertices) centre += v.position / 4.0f;
    EXPECT_NEAR(centre.x, space == ParticleSpace::Local ? 10 : 0, 1e-4f) << ParticleSpaceName(space);
    host.Destroy(&p->Object());
  }
}

std::vector<glm::vec3> PositionsAfterABurst(uint64_t seed) {
  Host host(nullptr, seed);
  auto* p = host.CreateObject("Effect")->AddComponent<ParticleSystem>();
  p->bursts = {ParticleBurst{0, 8}};
  p->emissionRate = 0;
  p->shape = ParticleShape::Sphere;
  host.StepFrames(10, kFrame);
  std::vector<glm::vec3> out;
  for (const Particle& q : p->Particles()) out.push_back(q.position);
  return out;
}

TEST(ParticleRandomTest, TheGamesSeedDecidesWhereParticlesGo) {
  EXPECT_EQ(PositionsAfterABurst(7), PositionsAfterABurst(7));
  EXPECT_NE(PositionsAfterABurst(7), PositionsAfterABurst(8));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ParticleSystemTest, AFinishedSystemLeavesTheFrameWalkAndPlaysAgainWhenAsked) {
  ParticleSystem* p = Make(4, false, 0.25f);
  p->duration = 0.25f;
  p->stopAction = ParticleStopAction::None;
  auto* simulation = host.GetSystem<ParticleSimulation>();
  host.Step(kFrame);
  EXPECT_EQ(p->ParticleCount(), 4);
  EXPECT_EQ(simulation->EnrolledCount(), 1u);
  host.StepFrames(40, kFrame);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_EQ(simulation->EnrolledCount(), 0u);
  p->Play();
  host.Step(kFrame);
  EXPECT_EQ(p->ParticleCount(), 4);
  p->Object().SetActive(false);
  EXPECT_EQ(simulation->EnrolledCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct Snapshot {
  std::vector<Particle> particles;
  uint32_t nextRandom = 0;  // a draw from the game's stream at that point
};

// A looping emitter with gravity, drag and spin in its own turning space,
// stepped with uneven frames. `lookEveryFrame` reads the particles each frame
// as a window's renderer does; otherwise they are read only for the
// snapshots, far enough apart that the recorded motion is pruned in between.
std::vector<Snapshot> RunEmitter(bool lookEveryFrame, ParticleSpace space) {
  Host host(nullptr, 11);
  SceneObject* o = host.CreateObject("Emitter");
  auto* p = o->AddComponent<ParticleSystem>();
  p->simulationSpace = space;
  p->startLifetime = {0.5f, 12};  // some outlive several prunings
  p->emissionRate = 40;
  p->maxParticles = 60;  // reached: deaths decide when emission draws again
  p->gravity = 0.4f;
  p->drag = 0.3f;
  p->rotationSpeed = {-90, 90};
  p->bursts = {ParticleBurst{0, 20}};
  std::vector<Snapshot> out;
  for (int frame = 1; frame <= 1200; ++frame) {
    o->GetTransform().SetEulerAngles({0, 0, static_cast<float>(frame)});
    o->GetTransform().SetPosition({0.01f * static_cast<float>(frame), 0, 0});
    host.Step((0.6f + 0.1f * static_cast<float>((frame * 7) % 9)) / 60.0f);
    if (lookEveryFrame) {
      EXPECT_FALSE(p->Particles().empty());
    }
    if (frame % 400 == 0) out.push_back({p->Particles(), GameRandom().NextU32()});
  }
  return out;
}

// Motion is taken when the particles are looked at: however seldom that is,
// they are exactly where a frame-by-frame walk puts them, and the game's
// random numbers are drawn alike.
TEST(ParticleMotion, ParticlesLookedAtSeldomAreWhereParticlesLookedAtEveryFrameAre) {
  for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    const std::vector<Snapshot> seen = RunEmitter(true, space);
    const std::vector<Snapshot> unseen = RunEmitter(false, space);
    ASSERT_EQ(seen.size(), unseen.size());
    for (size_t k = 0; k < seen.size(); ++k) {
      SCOPED_TRACE(std::string(ParticleSpaceName(space)) + " snapshot " + std::to_string(k));
      ASSERT_EQ(seen[k].particles.size(), unseen[k].particles.size());
      EXPECT_EQ(seen[k].nextRandom, unseen[k].nextRandom);
      for (size_t i = 0; i < seen[k].particles.size(); ++i) {
        const Particle& a = seen[k].particles[i];
        const Particle& b = unseen[k].particles[i];
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_EQ(a.velocity, b.velocity) << i;
        EXPECT_EQ(a.rotation, b.rotation) << i;
        EXPECT_EQ(a.age, b.age) << i;
      }
    }
  }
}

}  // namespace
}  // namespace engine
