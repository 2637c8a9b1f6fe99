/*
 * Checks the data prepared for drawing a frame without a graphics context. The fixture sets up a
 * host with a tagged camera and a sun; a test adds meshes, sprites or a trail, then builds a frame
 * view from the current camera and light and passes it to the code that batches, sorts or appends
 * geometry. The checks are on counts, order and positions in the resulting lists.
 */
#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/render/camera.h"
#include "engine/render/frame_view.h"
#include "engine/render/light.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/transparent_geometry.h"

namespace engine {
namespace {

// What the renderer gathers before any GL: batches, culling, shadow volume, blend order.
class FrameGatheringTest : public ::testing::Test {
 protected:
  Host host;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  void SetUp() override {
    host.GetInput().SetScreenSize({540, 960});
    SceneObject* c = host.CreateObject("Camera");
    c->SetTag("MainCamera");
    camera = c->AddComponent<Camera>();
    SceneObject* s = host.CreateObject("Sun");
    s->GetTransform().SetEulerAngles({50, -30, 0});
    sun = s->AddComponent<Light>();
  }
  MeshRenderer* Mesh(glm::vec3 position, MeshKind kind = MeshKind::Box, ShaderKind shader = ShaderKind::Lit) {
    SceneObject* o = host.CreateObject("Mesh");
    o->GetTransform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh.kind = kind;
    r->material.shader = shader;
    return r;
  }
  // Built anew on each call, so a change to the camera or sun takes effect from the next View() or
  // Gather().
  FrameView View() { return MakeFrameView(Camera::Main(), nullptr, Light::Main(), {540, 960}); }
  MeshBatches Gather() {
    MeshBatches batches;
    CollectMeshBatches(host.FindObjectsOfType<MeshRenderer>(), View(), batches);
    return batches;
  }
};

TEST_F(FrameGatheringTest, EqualMeshesAndShadingShareOneInstancedBatch) {
  for (int i = 0; i < 5; ++i) Mesh({i - 2.0f, 0, 10});
  Mesh({0, 2, 10}, MeshKind::Sphere);
  Mesh({0, -2, 10}, MeshKind::Box, ShaderKind::Unlit);
  const MeshBatches b = Gather();
  // Five lit boxes, one sphere and one unlit box: a different kind or shader takes a batch of its
  // own.
  ASSERT_EQ(b.opaque.size(), 3u);
  int boxes = 0;
  for (const MeshBatch& batch : b.opaque)
    if (batch.count == 5) ++boxes;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(b.visible, 7);
  ASSERT_EQ(b.casters.size(), 2u);  // depth only: shading does not split casters
  // The unlit box joins the five lit ones here, so the two counts are 6 and 1.
  EXPECT_EQ(b.casters[0].count + b.casters[1].count, 7);
}

TEST_F(FrameGatheringTest, CullingLayersShadowsOutlinesAndBlendedMeshesSortApart) {
  Mesh({0, 0, -10});                       // behind the camera
  Mesh({0, 0, 10})->Object().SetLayer(5);  // on a layer the camera skips
  camera->cullingMask = ~(1 << 5);
  Mesh({0, 0, 10})->castShadows = false;  // drawn, casts nothing
  Mesh({1, 0, 10})->material.SetFloat("_OutlineWidth", 1);
  Mesh({2, 0, 10}, MeshKind::Quad, ShaderKind::Sprite);
  MeshRenderer* off = Mesh({3, 0, 10});
  off->SetEnabled(false);
  const MeshBatches b = Gather();
  // Just the box behind the camera counts as culled; the one on the skipped layer and the disabled
  // one are in neither count.
  EXPECT_EQ(b.culled, 1);
  EXPECT_EQ(b.visible, 3);
  ASSERT_EQ(b.outlines.size(), 1u);
  EXPECT_EQ(b.outlines[0].count, 1);
  // A batch's first is an index into the shared instances array, where params.y carries the
  // outline width.
  EXPECT_EQ(b.instances[static_cast<size_t>(b.outlines[0].first)].params.y, 1);
  EXPECT_EQ(b.transparent.size(), 1u);
  int casters = 0;
  for (const MeshBatch& batch : b.casters) casters += batch.count;
  EXPECT_EQ(casters, 2) << "the outlined box and the one behind the camera, whose shadow may fall in view";
}

TEST_F(FrameGatheringTest, TheShadowMapCoversWhatTheCameraSees) {
  // From here a pitch of 45 degrees looks at the origin, 12 * sqrt(2) or about 17 units away, so
  // the distances below lie before, at and beyond it.
  camera->GetTransform().SetPosition({0, 12, -12});
  camera->GetTransform().SetEulerAngles({45, 0, 0});
  const FrameView view = View();
  ASSERT_GT(view.shadowStrength, 0);
  const Ray ray = camera->ScreenPointToRay({270, 480});
  for (float distance : {5.0f, 17.0f, 30.0f}) {
    // The matrix takes the covered volume to 0..1 on all three axes; a value outside that range
    // would miss the map.
    const glm::vec4 p = view.shadowMatrix * glm::vec4(ray.GetPoint(distance), 1);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 1);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, 1);
    EXPECT_GT(p.z, 0);
    EXPECT_LT(p.z, 1);
  }
  // A fixed area makes the texel size predictable: the diagonal is sqrt(400 + 100 + 400) = 30, so
  // a side of 1024 gives about 0.029 units per texel.
  sun->shadowAreaSize = {20, 10, 20};
  sun->shadowAreaCenter = {0, 0, 40};
  // The map's side follows the scene's size, so a texel covers as much of the
  // screen on a small surface as on a large one.
  const struct {
    glm::ivec2 size;
    int side;
  } sizes[] = {{{540, 960}, 1024}, {{1024, 600}, 1024}, {{1080, 1920}, 2048}, {{1080, 2340}, 2048}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size.y);
    const FrameView view = MakeFrameView(Camera::Main(), nullptr, Light::Main(), c.size);
    EXPECT_EQ(view.shadowMapSize, c.side);
    EXPECT_NEAR(view.shadowTexelWorld, glm::length(glm::vec3(20, 10, 20)) / static_cast<float>(c.side), 1e-5f);
  }
  sun->shadows = LightShadows::None;
  EXPECT_EQ(View().shadowStrength, 0);
}

TEST_F(FrameGatheringTest, BlendedThingsDrawFarFirstWithinTheirSortingOrder) {
  const auto sprite = [&](float z, int order, glm::vec4 color) {
    SceneObject* o = host.CreateObject("Sprite");
    o->GetTransform().SetPosition({0, 0, z});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sortingOrder = order;
    s->color = color;
    return s;
  };
  TransparentSources sources;
  // Made out of order on purpose: blue has the lower sorting order, then green at 20 comes before
  // red at 5. With four vertices each, they start at 0, 4 and 8.
  sources.sprites = {sprite(5, 0, {1, 0, 0, 1}), sprite(20, 0, {0, 1, 0, 1}), sprite(2, -1, {0, 0, 1, 1})};
  QuadList quads;
  BuildTransparentGeometry(sources, View(), quads);
  ASSERT_EQ(quads.vertices.size(), 12u);
  EXPECT_EQ(quads.vertices[0].color, glm::vec4(0, 0, 1, 1)) << "lower sorting order first, however near";
  EXPECT_EQ(quads.vertices[4].color, glm::vec4(0, 1, 0, 1)) << "then the far one";
  EXPECT_EQ(quads.vertices[8].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(quads.draws.size(), 1u) << "same picture and blending: one draw";
}

TEST_F(FrameGatheringTest, ATrailIsARibbonThatNarrowsTowardsItsTail) {
  SceneObject* o = host.CreateObject("Dish");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->startWidth = 0.4f;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.1f;
  host.Step(1.0f / 64);
  for (int i = 1; i <= 10; ++i) {
    o->GetTransform().SetPosition({i * 0.25f, 0, 10});
    host.Step(1.0f / 64);
  }
  // One point from the first step and one per move: each move exceeds the minimum distance of 0.1,
  // and 11 steps take about 0.17 seconds of the 1 second a point lives.
  EXPECT_EQ(trail->PointCount(), 11);
  QuadList quads;
  AppendTrail(*trail, View(), quads);
  // Two vertices per point, and two triangles for each of the 10 gaps, so 10 * 6 = 60 indices. The
  // oldest point comes first: vertices 0 and 1 are the tail, 20 and 21 the head.
  ASSERT_EQ(quads.vertices.size(), 22u);
  EXPECT_EQ(quads.indices.size(), 60u);
  const float tail = glm::distance(quads.vertices[0].position, quads.vertices[1].position);
  const float head = glm::distance(quads.vertices[20].position, quads.vertices[21].position);
  EXPECT_NEAR(head, 0.4f, 1e-4f);
  EXPECT_LT(tail, head);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
  host.StepFrames(100, 1.0f / 64);  // standing still: the old points age out, the head stays
  EXPECT_EQ(trail->PointCount(), 1);
}

}  // namespace
}  // namespace engine
