/*
 * Checks that the scene and quad shader variants compile, that a variant and its number convert
 * both ways, and that a failed build is remembered. The fixture makes an off-screen context
 * current before each of its tests, and the test then gives ProgramVariants a callback that turns
 * a number into vertex and fragment source. The quad-list and renderer-name tests at the end need
 * no context, so they run even where the others skip.
 */
#include "engine/render/gl/program_variants.h"

#include <gtest/gtest.h>

#include "engine/platform/offscreen_surface.h"
#include "engine/render/gl/backend.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/quad_list.h"

namespace engine::gl {
namespace {

class ProgramVariantsTest : public ::testing::Test {
 protected:
  // A fixture member outlives the locals of the test body, so the programs a test builds are gone
  // before the surface they were made on.
  OffscreenSurface surface;
  void SetUp() override {
    std::string error;
    // A skip in SetUp also keeps the test body from running, so a machine without such a context
    // reports a skip and not a failure.
    if (!surface.Create(8, 8, error)) GTEST_SKIP() << "no off-screen GL ES 3 context: " << error;
    ASSERT_TRUE(surface.MakeCurrent());
  }
};

// Variants are compiled only when a frame first needs one, so a define
// combination that does not compile would otherwise show up mid-game.
TEST_F(ProgramVariantsTest, EverySceneVariantCompilesUnderItsOwnNumber) {
  ProgramVariants programs("scene", shaders::kSceneVariants, [](int number, std::string& vs, std::string& fs) {
    vs = shaders::SceneVertex(shaders::SceneVariantOf(number));
    fs = shaders::SceneFragment(shaders::SceneVariantOf(number));
  });
  // Five flags give 32 patterns, and four fog modes make 128 requests; bits = 5, for example, is
  // lit and textured.
  for (int bits = 0; bits < 32; ++bits) {
    for (int fog = 0; fog < 4; ++fog) {
      shaders::SceneVariant v;
      v.lit = bits & 1;
      v.ring = bits & 2;
      v.textured = bits & 4;
      v.shadows = bits & 8;
      v.softShadows = bits & 16;
      v.fogMode = fog;
      const int number = shaders::SceneVariantNumber(v);
      ASSERT_GE(number, 0);
      ASSERT_LT(number, shaders::kSceneVariants);
      // The number names the variant back; shadows on unlit surfaces do nothing, so they share.
      EXPECT_EQ(shaders::SceneVariantNumber(shaders::SceneVariantOf(number)), number);
      bool fresh = false;
      EXPECT_NE(programs.Get(number, 1, fresh), nullptr)
          << "lit " << v.lit << " ring " << v.ring << " textured " << v.textured << " shadows " << v.shadows << " soft "
          << v.softShadows << " fog " << fog;
    }
  }
}

TEST_F(ProgramVariantsTest, EveryQuadVariantCompilesAndAFrameTellsFirstUse) {
  ProgramVariants programs("quad", shaders::kQuadVariants, [](int number, std::string& vs, std::string& fs) {
    vs = shaders::kQuadVertex;
    fs = shaders::QuadFragment(shaders::QuadVariantOf(number));
  });
  for (int number = 0; number < shaders::kQuadVariants; ++number) {
    EXPECT_EQ(shaders::QuadVariantNumber(shaders::QuadVariantOf(number)), number);
    bool fresh = false;
    EXPECT_NE(programs.Get(number, 1, fresh), nullptr) << "quad variant " << number;
  }
  bool fresh = false;
  // The loop used variant 0 in frame 1, so frame 2 makes it fresh again even though its program is
  // already built.
  programs.Get(0, 2, fresh);
  EXPECT_TRUE(fresh) << "first use in a new frame";
  programs.Get(0, 2, fresh);
  EXPECT_FALSE(fresh) << "second use in the same frame";
  // Valid numbers end at kQuadVariants - 1, so this asks for one past the last.
  EXPECT_EQ(programs.Get(shaders::kQuadVariants, 2, fresh), nullptr) << "no such variant";
}

TEST_F(ProgramVariantsTest, ASourceThatDoesNotCompileIsReportedAndNotRetried) {
  // Counts how often source is asked for: Build asks once, and the later Get must return null
  // without asking again.
  int builds = 0;
  ProgramVariants programs("broken", 1, [&](int, std::string& vs, std::string& fs) {
    ++builds;
    vs = "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n";
    fs = "#version 300 es\nthis is not a shader\n";
  });
  std::string error;
  EXPECT_FALSE(programs.Build(0, error));
  EXPECT_NE(error.find("broken"), std::string::npos) << error;
  bool fresh = false;
  EXPECT_EQ(programs.Get(0, 1, fresh), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST(QuadDraws, OnlyDrawsWithAQuadCutToAnArcAreMarkedForTheCuttingProgram) {
  QuadList quads;
  QuadVertex whole, cut;
  cut.extra.z = 0.25f;
  quads.Use(0, QuadBlend::Alpha);
  quads.AddQuad(whole, whole, whole, whole);
  quads.Use(1, QuadBlend::Alpha);
  quads.AddQuad(whole, whole, whole, whole);
  // Both quads follow the same Use call and share a draw, so one cut quad marks the whole draw,
  // the uncut one included.
  quads.AddQuad(cut, cut, cut, cut);
  ASSERT_EQ(quads.draws.size(), 2u);
  EXPECT_FALSE(quads.draws[0].radialCut);
  EXPECT_TRUE(quads.draws[1].radialCut);
}

TEST(SoftwareRasteriser, IsToldFromGpusByTheRendererName) {
  EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRasteriser("Mali-G78"));
  EXPECT_FALSE(IsSoftwareRasteriser("Adreno (TM) 650"));
  // glGetString can return null, and a missing name counts as not software.
  EXPECT_FALSE(IsSoftwareRasteriser(nullptr));
}

}  // namespace
}  // namespace engine::gl
