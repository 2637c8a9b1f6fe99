/*
 * Plays the game without a window and folds its final state into a digest, so that two runs can be
 * compared as two numbers. A host is built from a seed, takes scripted input before each frame and
 * is digested after 240 frames. One test records a run with uneven steps and replays it from disk,
 * the other repeats a seed and then changes it. The developer keys work through a static switch,
 * so a guard object turns them on for the length of a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/host.h"
#include "engine/platform/input_script.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "game/devtools/developer_tools.h"

namespace {

// Everything that moves, folded into one number.
uint64_t Digest(const engine::Host& host) {
  // The order of the bytes counts, because each one is xored in before a multiplication; overflow
  // simply wraps, as unsigned arithmetic does.
  uint64_t h = 1469598103934665603ull;
  // Raw bytes are mixed, not rounded values, so a position that differs in its last bit already
  // changes the digest.
  const auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const auto& o : host.Objects()) {
    if (o->IsAsset()) continue;
    const glm::vec3 p = o->GetTransform().Position();
    mix(&p, sizeof p);
    mix(o->Name().data(), o->Name().size());
    if (auto* ps = o->GetComponent<engine::ParticleSystem>())
      for (const auto& particle : ps->Particles()) mix(&particle.position, sizeof particle.position);
  }
  return h;
}

uint64_t Play(uint64_t seed, const std::string& script) {
  engine::LogCapture quiet;
  engine::Host host(std::make_unique<engine::MemorySettingsStore>(), seed);
  host.GetInput().SetScreenSize({540, 960});
  host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
  EXPECT_NE(host.Scenes().LoadScene(0), nullptr);
  engine::InputScript input;
  std::string error;
  EXPECT_TRUE(input.Parse(script, &error)) << error;
  for (int frame = 0; frame < 240; ++frame) {
    // The script is asked for the frame about to run, one past the clock's count, and before Step,
    // so that the frame finds its input waiting.
    input.Feed(host.GetInput(), host.GetClock().FrameCount() + 1);
    host.Step(1.0f / 60);
  }
  return Digest(host);
}

// The developer keys (E plays every effect, D drops a dish) for one test.
struct DeveloperToolsOn {
  DeveloperToolsOn() { game::DeveloperTools::SetEnabled(true); }
  // Runs even when an ASSERT leaves the test early, so the switch does not stay on for the next
  // test.
  ~DeveloperToolsOn() { game::DeveloperTools::SetEnabled(false); }
};

// The frame steps of a window: real time, never two alike.
float UnevenStep(int frame) { return (0.6f + 0.1f * static_cast<float>((frame * 7) % 9)) / 60.0f; }

// A host with the first scene loaded, ready to step. The check is an EXPECT because an ASSERT
// cannot return from a constructor.
struct Session {
  engine::Host host;
  explicit Session(uint64_t seed) : host(std::make_unique<engine::MemorySettingsStore>(), seed) {
    host.GetInput().SetScreenSize({540, 960});
    host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
    host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json");
    EXPECT_NE(host.Scenes().LoadScene(0), nullptr);
  }
};

TEST(Determinism, AGameRecordedWithUnevenStepsReplaysToTheSameState) {
  engine::LogCapture quiet;
  DeveloperToolsOn keys;
  engine::InputScript played, recording;
  std::string error;
  // Late in the run, so the dish is still jumping and the sparks flying when the state is taken.
  ASSERT_TRUE(played.Parse(R"({"events": [{"time": 2.0, "kind": "tap", "x": 150, "y": 330},
                                          {"time": 3.7, "kind": "key", "key": "D"},
                                          {"time": 3.8, "kind": "key", "key": "E"}]})",
                           &error))
      << error;
  uint64_t original = 0;
  {
    // Recorded as the program records: events as the frame takes them, and each frame's step.
    Session s(11);
    s.host.GetInput().SetObserver(
        [&](const engine::InputEvent& e) { recording.Add(s.host.GetClock().FrameCount(), e); });
    for (int frame = 1; frame <= 240; ++frame) {
      played.Feed(s.host.GetInput(), frame);
      // The multiplier runs from 0.6 to 1.4 and averages 1 over nine frames: frame 1 gives 7 and
      // so 1.3/60, frame 2 gives 5 and so 1.1/60. The step written down and the step played come
      // from the same call, so they agree exactly.
      recording.AddStep(UnevenStep(frame));
      s.host.Step(UnevenStep(frame));
    }
    original = Digest(s.host);
  }
  const auto file = std::filesystem::temp_directory_path() / "mr-uneven-recording.json";
  // The replay reads the recording back from disk, so the saved form must keep the steps closely
  // enough to reach the same bits.
  ASSERT_TRUE(recording.Save(file, &error)) << error;
  const auto replay = [&](bool withSteps) {
    engine::InputScript script;
    EXPECT_TRUE(script.Load(file, &error)) << error;
    Session s(11);
    for (int frame = 1; frame <= 240; ++frame) {
      script.Feed(s.host.GetInput(), frame);
      // Both replays feed the same events by frame number, so a different digest can come from the
      // steps alone.
      s.host.Step(withSteps ? script.StepOf(frame, 1.0f / 60) : 1.0f / 60);
    }
    return Digest(s.host);
  };
  EXPECT_EQ(replay(true), original);
  EXPECT_NE(replay(false), original) << "the fixed step plays another game: the steps must matter";
  std::filesystem::remove(file);
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameGame) {
  // The effects key mid-game: dozens of particles drawn from the generator.
  DeveloperToolsOn keys;
  const std::string script = R"({"events": [{"time": 2.5, "kind": "key", "key": "E"},
                                            {"time": 3.0, "kind": "tap", "x": 270, "y": 480}]})";
  const uint64_t first = Play(7, script);
  EXPECT_EQ(Play(7, script), first);
  EXPECT_NE(Play(8, script), first) << "the digest must see the random draws";
}

}  // namespace
