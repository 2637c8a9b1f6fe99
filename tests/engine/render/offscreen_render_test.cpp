/*
 * Draws small scenes with the real renderer into an off-screen surface and checks single pixels of
 * the result. The fixture creates the surface, then a host with a camera and a plain sky, and
 * attaches the renderer last; a test adds objects, and each call to Frame() steps the host once
 * and reads the picture back. Where a pixel's place depends on the scene, the camera's own
 * projection finds it. The PNG writer is tested at the end without any rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/host.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/platform/png_writer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// The tests name pixels directly, with (32, 32) as the middle, so another size needs other
// coordinates.
constexpr int kSize = 64;
const glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1};

// Stands in for the screen interface: hands the renderer a fixed list.
class FixedInterface : public HostSystem, public UiDrawSource {
 public:
  UiDrawList list;
  const UiDrawList& BuildDrawList() override { return list; }
};

class OffscreenRenderTest : public ::testing::Test {
 protected:
  OffscreenSurface surface;  // declared first: outlives the host and its renderer
  Host host;
  RenderSettings* settings = nullptr;

  void SetUp() override {
    std::string error;
    // A skip in SetUp also keeps the test body from running, so no test meets a null settings
    // pointer or a host without a renderer on machines that lack a context.
    if (!surface.Create(kSize, kSize, error)) GTEST_SKIP() << "no off-screen GL ES 3 context: " << error;
    host.GetInput().SetScreenSize({kSize, kSize});
    SceneObject* camera = host.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    settings = host.CreateObject("Look")->AddComponent<RenderSettings>();
    // One flat colour, so that a background pixel can be compared with kSky anywhere in the
    // picture.
    settings->sky = SkyMode::Solid;
    settings->skyColor = kSky;
    AttachRenderer(host, surface);
  }

  // Unlit by default, so the material's colour reaches the picture unchanged and tests need no
  // light.
  MeshRenderer* Box(glm::vec3 position, glm::vec4 color, ShaderKind shader = ShaderKind::Unlit) {
    SceneObject* o = host.CreateObject("Box");
    o->GetTransform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->material.color = color;
    r->material.shader = shader;
    return r;
  }

  std::vector<uint8_t> Frame() {
    // The step is what draws, so changes made since the last call show up in this picture.
    host.Step(1.0f / 64);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(surface.ReadPixels(rgba));
    return rgba;
  }
  // x, y from the bottom-left, like screen points.
  static glm::ivec3 At(const std::vector<uint8_t>& rgba, int x, int y) {
    // Rows follow each other from the bottom, four bytes per pixel: (32, 32) starts at byte (32 *
    // 64 + 32) * 4 = 8320.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  static void ExpectNear(glm::ivec3 actual, glm::vec4 expected, const char* where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c] * 255, 3) << where << " channel " << c;
  }
};

TEST_F(OffscreenRenderTest, ARedBoxInFrontOfTheCameraFillsTheMiddle) {
  Box({0, 0, 3}, {1, 0, 0, 1});
  const std::vector<uint8_t> frame = Frame();
  ExpectNear(At(frame, 32, 32), {1, 0, 0, 1}, "centre");
  ExpectNear(At(frame, 1, 1), kSky, "corner");
  EXPECT_GT(GetRenderer()->Stats().drawCalls, 0);
  EXPECT_EQ(GetRenderer()->Stats().meshesVisible, 1);
}

TEST_F(OffscreenRenderTest, ABoxBehindTheCameraIsCulledAndNotDrawn) {
  Box({0, 0, -3}, {1, 0, 0, 1});
  const std::vector<uint8_t> frame = Frame();
  ExpectNear(At(frame, 32, 32), kSky, "centre");
  EXPECT_EQ(GetRenderer()->Stats().meshesCulled, 1);
}

TEST_F(OffscreenRenderTest, HalfRenderScaleAndPostProcessingStillShowTheScene) {
  Box({0, 0, 3}, {1, 0, 0, 1});
  // The scene is drawn smaller, yet the picture read back keeps its full size, so the same
  // coordinates still apply.
  settings->renderScale = 0.5f;
  const std::vector<uint8_t> half = Frame();
  ExpectNear(At(half, 32, 32), {1, 0, 0, 1}, "half scale centre");
  ExpectNear(At(half, 1, 60), kSky, "half scale corner");
  settings->postProcessing = true;
  // Post-processing shifts the colours, so the check is for clearly red, not for an exact value.
  const glm::ivec3 graded = At(Frame(), 32, 32);
  EXPECT_GT(graded.r, 200);
  EXPECT_LT(graded.g, 40);
}

TEST_F(OffscreenRenderTest, TheSunLightsTheFloorAndAFloatingBoxShadowsIt) {
  SceneObject* sun = host.CreateObject("Sun");
  Light* light = sun->AddComponent<Light>();
  light->color = glm::vec4(1);
  light->shadowStrength = 1;
  sun->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  settings->ambientColor = {0.3f, 0.3f, 0.3f, 1};
  MeshRenderer* floor = Box({0, 0, 0}, {1, 1, 1, 1}, ShaderKind::Lit);
  floor->mesh.kind = MeshKind::Plane;
  floor->mesh.size = {20, 1, 20};
  // With the sun overhead, this slab shades the floor from -0.5 to 0.5 around the origin.
  Box({0, 2, 0}, {1, 1, 1, 1}, ShaderKind::Lit)->mesh.size = {1, 0.2f, 1};
  // Seen at a slant, so the floor under the box shows past it.
  Transform& eye = Camera::Main()->GetTransform();
  // The line of sight to the origin passes the slab's height of 2 at z = -1.33, clear of its edge
  // at -0.5, so the shaded floor stays visible.
  eye.SetPosition({0, 6, -4});
  eye.LookAt({0, 0, 0});
  const std::vector<uint8_t> frame = Frame();
  // Red alone is enough, as everything lit in this scene is grey or white.
  const auto brightness = [&](glm::vec3 world) {
    const glm::vec3 p = Camera::Main()->WorldToScreenPoint(world);
    return At(frame, static_cast<int>(p.x), static_cast<int>(p.y)).r;
  };
  EXPECT_TRUE(GetRenderer()->Stats().shadows);
  EXPECT_GT(brightness({3, 0, 0}), 230) << "white floor in full sun";
  EXPECT_NEAR(brightness({0, 0, 0}), 0.3f * 255, 12) << "the shadow shows the ambient colour";
}

// Each fog mode blends a flat red box toward the fog colour by its own curve
// of the distance (the box's face is 5 units in front of the camera).
TEST_F(OffscreenRenderTest, EachFogModeFadesTowardTheFogColourByItsCurve) {
  struct Case {
    FogMode mode;
    float start, end, density;
    float expectedRed;  // the share of the box's colour left at 5 units
  };
  // At 5 units, linear fog from 0 to 10 leaves (10 - 5) / 10 = 0.5. Exponential leaves exp(-0.2 *
  // 5), about 0.37. Squared at the same density gives the same, since 1 squared is 1, so the last
  // case uses 0.1: exp(-0.5 * 0.5), about 0.78, which tells the two curves apart.
  const Case cases[] = {
      {FogMode::Linear, 0, 10, 0, 0.5f},
      {FogMode::Exponential, 0, 0, 0.2f, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0, 0, 0.2f, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0, 0, 0.1f, std::exp(-0.25f)},
  };
  // One unit deep, so the near face is at 5.5 - 0.5 = 5, the distance the expected shares are
  // worked out for.
  MeshRenderer* box = Box({0, 0, 5.5f}, {1, 0, 0, 1});
  box->mesh.size = {4, 4, 1};
  settings->fog = true;
  settings->fogColor = {0, 0, 1, 1};
  for (const Case& c : cases) {
    settings->fogMode = c.mode;
    settings->fogStart = c.start;
    settings->fogEnd = c.end;
    settings->fogDensity = c.density;
    const glm::ivec3 centre = At(Frame(), 32, 32);
    const std::string where = "fog mode " + std::to_string(static_cast<int>(c.mode));
    EXPECT_NEAR(centre.r, c.expectedRed * 255, 4) << where;
    EXPECT_NEAR(centre.b, (1 - c.expectedRed) * 255, 4) << where;
  }
}

TEST_F(OffscreenRenderTest, TheInterfaceIsDrawnOnTopWithStraightAlphaAndItsClip) {
  Box({0, 0, 3}, {1, 0, 0, 1});
  auto& ui = host.AddSystem<FixedInterface>();
  UiDrawBatch batch;
  const glm::vec4 halfGreen{0, 1, 0, 0.5f};
  batch.vertices = {{{0, 0}, {0, 0}, halfGreen},
                    {{64, 0}, {1, 0}, halfGreen},
                    {{64, 64}, {1, 1}, halfGreen},
                    {{0, 64}, {0, 1}, halfGreen}};
  batch.indices = {0, 1, 2, 0, 2, 3};
  batch.clip = {0, 0, 32, 64};  // the left half only
  ui.list.batches.push_back(batch);
  const std::vector<uint8_t> frame = Frame();

  // The box covers about 11 pixels either side of the middle.
  ExpectNear(At(frame, 28, 32), {0.5f, 0.5f, 0, 1}, "half green over red");
  ExpectNear(At(frame, 36, 32), {1, 0, 0, 1}, "outside the clip");
  // Half of each: (0.2, 0.4, 0.8) and pure green give (0.1, 0.7, 0.4). Colours already multiplied
  // by their alpha would blend to a brighter green.
  ExpectNear(At(frame, 4, 32), (kSky + glm::vec4(0, 1, 0, 1)) * 0.5f, "half green over the sky");
}

TEST_F(OffscreenRenderTest, WithoutACameraOnlyTheSkyAndTheInterfaceShow) {
  Box({0, 0, 3}, {1, 0, 0, 1});
  Camera::Main()->Object().SetActive(false);
  ExpectNear(At(Frame(), 32, 32), kSky, "centre");
}

TEST_F(OffscreenRenderTest, OutlinesRingArcsAndSpritesDraw) {
  MeshRenderer* outlined = Box({0, 0, 6}, {1, 0, 0, 1});
  outlined->material.SetFloat("_OutlineWidth", 8);  // about 1.5 pixels at 64 high
  outlined->material.SetColor("_OutlineColor", {0, 0, 1, 1});
  std::vector<uint8_t> frame = Frame();
  // The right edge of the box's near face, at 6 - 0.5 = 5.5; one pixel further right must fall on
  // the outline.
  const glm::vec3 edge = Camera::Main()->WorldToScreenPoint({0.5f, 0, 5.5f});
  const glm::ivec3 justOutside = At(frame, static_cast<int>(edge.x) + 1, static_cast<int>(edge.y));
  EXPECT_GT(justOutside.b, 200) << "outline right of the box";
  // Removed so that it does not show behind the ring drawn next.
  host.Destroy(&outlined->Object());

  MeshRenderer* ring = Box({0, 0, 3}, {1, 1, 0, 1}, ShaderKind::Ring);
  ring->mesh = {MeshKind::Ring, {2, 1, 2}, 0.4f, 32};
  ring->GetTransform().SetEulerAngles({-90, 0, 0});  // its top side towards the camera
  ring->material.SetFloat("_RingArc", 0.5f);
  frame = Frame();
  // Points on the ring's right and left. Half an arc, running clockwise from the top, keeps the
  // right one and cuts the left.
  const glm::vec3 right = Camera::Main()->WorldToScreenPoint({0.8f, 0, 3});
  const glm::vec3 left = Camera::Main()->WorldToScreenPoint({-0.8f, 0, 3});
  EXPECT_GT(At(frame, static_cast<int>(right.x), static_cast<int>(right.y)).g, 200)
      << "the first half, clockwise from the top";
  ExpectNear(At(frame, static_cast<int>(left.x), static_cast<int>(left.y)), kSky, "the cut half");
  host.Destroy(&ring->Object());

  SceneObject* s = host.CreateObject("Sprite");
  s->GetTransform().SetPosition({0, 0, 3});
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->color = {0, 1, 0, 1};
  sprite->billboard = true;
  ExpectNear(At(Frame(), 32, 32), {0, 1, 0, 1}, "white square tinted green");

  // A quarter arc keeps the quarter clockwise from the top: the upper right.
  sprite->material.SetFloat("_RingArc", 0.25f);
  frame = Frame();
  // Offsets of 3 pixels from the middle at (32, 32) stay inside the sprite but fall clearly into
  // one quarter each.
  ExpectNear(At(frame, 35, 35), {0, 1, 0, 1}, "inside the quarter arc");
  ExpectNear(At(frame, 29, 29), kSky, "cut away, lower left");
  ExpectNear(At(frame, 29, 35), kSky, "cut away, upper left");
}

TEST(PngWriterTest, WritesAPngAndReportsBadInput) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mergerow-png-test";
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> pixels(4 * 3 * 4, 200);
  std::string error;
  ASSERT_TRUE(WritePng((dir / "a.png").string(), 4, 3, pixels, true, error)) << error;
  std::ifstream in(dir / "a.png", std::ios::binary);
  // A PNG begins with a byte that is not text, followed by the letters PNG, hence the offset of 1
  // below. Starting from zeros makes a short read fail the comparison.
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  // The 48 bytes fit 4x3 at four bytes per pixel; 5x3 would need 60.
  EXPECT_FALSE(WritePng((dir / "b.png").string(), 5, 3, pixels, true, error));
  EXPECT_NE(error.find("do not make a 5x3"), std::string::npos) << error;
  // The folder "missing" is not created, so the file cannot be opened, and the error must name the
  // path.
  EXPECT_FALSE(WritePng((dir / "missing" / "c.png").string(), 4, 3, pixels, false, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
