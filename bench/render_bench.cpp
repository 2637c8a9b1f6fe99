// Off-screen frames per second on the software rasteriser (Mesa llvmpipe):
// a restaurant-sized scene of about 300 meshes with soft shadows at the phone
// sizes 540×960 and 1080×1920, and 2,000 small meshes at 540×960 (should stay
// interactive). Each frame is finished (glFinish) so the work is counted.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/host.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

// BuildScene picks from this with i % 5, so that divisor must follow the number of entries.
const MeshKind kKinds[] = {MeshKind::RoundedBox, MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone};

// Fills the host with a camera, a sun, a floor and a square grid of meshes roughly centred on the
// origin.
void BuildScene(Host& host, int meshes, float spacing, bool shadows) {
  SceneObject* camera = host.CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->fieldOfView = 40;
  camera->GetTransform().SetPosition({0, 22, -24});
  camera->GetTransform().SetEulerAngles({42, 0, 0});
  SceneObject* sun = host.CreateObject("Sun");
  sun->AddComponent<Light>()->shadows = shadows ? LightShadows::Soft : LightShadows::None;
  sun->GetTransform().SetEulerAngles({50, -30, 0});
  host.CreateObject("Look")->AddComponent<RenderSettings>();
  auto* floor = host.CreateObject("Floor")->AddComponent<MeshRenderer>();
  floor->mesh = {MeshKind::Plane, {60, 1, 60}, 0, 1};
  // Rounding up gives a side large enough for all the meshes, with the last rows perhaps unfilled.
  // For 300 meshes the root is 17.3, so the side is 18 and, at spacing 1.6, x runs from -9 * 1.6 =
  // -14.4 to 8 * 1.6 = 12.8.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(meshes))));
  for (int i = 0; i < meshes; ++i) {
    SceneObject* o = host.CreateObject("Thing");
    const float x = (static_cast<float>(i % side) - side / 2.0f) * spacing;
    const float z = (static_cast<float>(i / side) - side / 2.0f) * spacing;
    o->GetTransform().SetPosition({x, 0.4f, z});
    // 37 shares no factor with 360, so the angles repeat only after 360 meshes.
    o->GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh.kind = kKinds[i % 5];
    // Keeps each mesh at half the spacing, so denser grids do not overlap: 0.8 at spacing 1.6 and
    // 0.35 at 0.7.
    r->mesh.size = glm::vec3(0.8f * spacing / 1.6f);
    r->mesh.radius = 0.1f;
    r->mesh.segments = 0;
    // Halving and shifting the sine and cosine keeps both channels within 0 to 1.
    r->material.color = {0.5f + 0.5f * std::sin(static_cast<float>(i)), 0.6f,
                         0.5f + 0.5f * std::cos(static_cast<float>(i)), 1};
  }
}

void RenderFrames(benchmark::State& state, int width, int height, int meshes, float spacing, bool shadows = true) {
  OffscreenSurface surface;
  std::string error;
  if (!surface.Create(width, height, error)) {
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed.
    state.SkipWithError(error.c_str());
    return;
  }
  Host host;
  // Matches the host's screen to the surface before the first frame is drawn.
  host.GetInput().SetScreenSize(glm::vec2(width, height));
  BuildScene(host, meshes, spacing, shadows);
  Renderer& renderer = AttachRenderer(host, surface);
  renderer.RenderFrame(host);  // uploads and shader compilation stay out of the timing
  // Waits for the warm-up frame, or its remaining work would fall into the first timed one.
  glFinish();
  for (auto _ : state) {
    renderer.RenderFrame(host);
    glFinish();
  }
  // kIsRate divides the frame count by the elapsed time, which is wall time here because the
  // registrations ask for UseRealTime.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = renderer.Stats().drawCalls;
  state.counters["visible"] = renderer.Stats().meshesVisible;
  // Detaches the renderer while the host and the surface both still exist.
  renderer.Attach(nullptr);
}

void BM_Restaurant300Shadows540x960(benchmark::State& state) { RenderFrames(state, 540, 960, 300, 1.6f); }
void BM_Restaurant300Shadows1080x1920(benchmark::State& state) { RenderFrames(state, 1080, 1920, 300, 1.6f); }
// The tighter spacing keeps 2,000 meshes on about the same area as the 300: 45 a side at 0.7 is
// some 31 units.
void BM_Small2000Shadows540x960(benchmark::State& state) { RenderFrames(state, 540, 960, 2000, 0.7f); }
// What switching the sun's shadows off (the low quality profile) buys.
void BM_Small2000NoShadows540x960(benchmark::State& state) { RenderFrames(state, 540, 960, 2000, 0.7f, false); }

// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would leave out.
BENCHMARK(BM_Restaurant300Shadows540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restaurant300Shadows1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Small2000Shadows540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Small2000NoShadows540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
