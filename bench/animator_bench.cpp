// One animation phase with many characters: each has eight animated parts
// and a state machine of four clips (idle, walk, grab, build), and the crowd
// is spread over all four states, some of them cross-fading. The counters give
// the cost of a frame and its share of a 60 fps frame; the runs at 100, 200
// and 400 characters show how it grows. Global new is counted so the report
// shows that a phase allocates nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/allocation_count.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/host.h"
#include "engine/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
constexpr double kFrameMs = 1000.0 / 60;
const char* const kParts[] = {"Body", "Body/Head", "Body/ArmL",  "Body/ArmR",
                              "LegL", "LegR",      "Body/Apron", "Body/Head/Hat"};

// A curve of five keys through values around `base`.
std::string Curve(const std::string& path, const std::string& property, float base, float swing, float length) {
  std::string keys;
  for (int k = 0; k <= 4; ++k) {
    const float value = base + (k % 2 ? swing : -swing) * (k == 4 ? -1.0f : 1.0f);
    keys += std::string(k ? "," : "") + R"({"time": )" + std::to_string(length * k / 4) + R"(, "value": )" +
            std::to_string(value) + R"(, "inTangent": 0.5, "outTangent": 0.5})";
  }
  return R"({"path": ")" + path + R"(", "property": ")" + property + R"(", "keys": [)" + keys + "]}";
}

// Every part turns about two axes and one of them also moves: 20 curves.
std::string Clip(float length, float swing) {
  std::string curves;
  for (int i = 0; i < 8; ++i) {
    curves += std::string(i ? "," : "") + Curve(kParts[i], "euler.x", 0, swing, length) + "," +
              Curve(kParts[i], "euler.z", 0, swing / 3, length);
    if (i % 2 == 0) curves += "," + Curve(kParts[i], "position.y", 0.5f, 0.02f, length);
  }
  return R"({"length": )" + std::to_string(length) + R"(, "curves": [)" + curves +
         R"(], "events": [{"time": 0.1, "name": "step"}]})";
}

const char* const kMachine = R"({
  "parameters": [{"name": "walk", "type": "bool"}, {"name": "build", "type": "bool"}, {"name": "grab", "type": "trigger"}],
  "states": [{"name": "idle", "clip": "clips/idle.json"}, {"name": "walk", "clip": "clips/walk.json"},
             {"name": "grab", "clip": "clips/grab.json", "loop": false}, {"name": "build", "clip": "clips/build.json"}],
  "transitions": [
    {"from": "idle", "to": "walk", "blend": 0.5, "conditions": [{"parameter": "walk", "mode": "true"}]},
    {"from": "idle", "to": "build", "blend": 0.5, "conditions": [{"parameter": "build", "mode": "true"}]},
    {"from": "any", "to": "grab", "blend": 0.5, "conditions": [{"parameter": "grab", "mode": "trigger"}]},
    {"from": "grab", "to": "idle", "blend": 0.5, "exitTime": 1}]})";

class ContentFolder {
 public:
  ContentFolder() : root_(fs::temp_directory_path() / ("mergerow-animator-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "clips");
    std::ofstream(root_ / "clips/idle.json") << Clip(2.0f, 4);
    std::ofstream(root_ / "clips/walk.json") << Clip(0.7f, 30);
    std::ofstream(root_ / "clips/grab.json") << Clip(0.9f, 60);
    std::ofstream(root_ / "clips/build.json") << Clip(0.6f, 50);
    std::ofstream(root_ / "machine.json") << kMachine;
  }
  ~ContentFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

engine::Animator* MakeCharacter(engine::Host& host, int i) {
  engine::SceneObject* root = host.CreateObject("Character");
  root->GetTransform().SetLocalPosition({i % 20, 0, i / 20});
  for (const char* path : kParts) {
    engine::Transform* parent = &root->GetTransform();
    std::string rest = path;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
      parent = parent->Find(rest.substr(0, slash));
    host.CreateObject(rest)->GetTransform().SetParent(parent, false);
  }
  auto* animator = root->AddComponent<engine::Animator>();
  animator->controller = "machine.json";
  return animator;
}

// A quarter of the crowd in each state, grabbing again now and then so that
// cross-fades keep happening.
void Characters(benchmark::State& state) {
  const ContentFolder content;
  engine::Host host;
  host.Scenes().SetContentRoot(content.Root());
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < count; ++i) animators.push_back(MakeCharacter(host, i));
  const int walk = engine::Animator::StringToHash("walk"), build = engine::Animator::StringToHash("build"),
            grab = engine::Animator::StringToHash("grab");
  engine::AnimationSystem& system = engine::EnsureAnimations();
  long events = 0;
  for (engine::Animator* a : animators) a->OnClipEvent += [&events](const std::string&) { ++events; };
  for (int i = 0; i < count; ++i) {
    if (i % 4 == 1) animators[i]->SetBool(walk, true);
    if (i % 4 == 2) animators[i]->SetBool(build, true);
  }
  for (int f = 0; f < 60; ++f) system.Update(kFrame);  // bound and settled
  long allocated = 0;
  double seconds = 0;
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (int i = 3; i < count; i += 4) animators[i]->SetTrigger(grab);
    const long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    system.Update(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocated += bench::AllocationCount() - before;
  }
  const double ms = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["percent_of_60fps_frame"] = 100 * ms / kFrameMs;
  state.counters["goal_ratio"] = ms / (0.02 * kFrameMs);  // at most 1 meets the 2 % goal for 200
  state.counters["us_per_character"] = ms * 1000 / count;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(events);
}

BENCHMARK(Characters)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
