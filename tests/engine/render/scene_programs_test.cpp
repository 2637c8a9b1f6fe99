#include "engine/render/gl/scene_programs.h"

#include <gtest/gtest.h>

#include "engine/platform/offscreen_surface.h"
#include "engine/render/gl/backend.h"

namespace engine::gl {
namespace {

// Variants are compiled only when a frame first needs one, so a define
// combination that does not compile would otherwise show up mid-game.
TEST(ScenePrograms, EveryVariantCompilesAndHasItsOwnSlot) {
  OffscreenSurface surface;
  std::string error;
  if (!surface.Create(8, 8, error)) GTEST_SKIP() << "no off-screen GL ES 3 context: " << error;
  ASSERT_TRUE(surface.MakeCurrent());
  ScenePrograms programs;
  ASSERT_TRUE(programs.Init(error)) << error;
  std::vector<unsigned> seen(ScenePrograms::kVariants, 0);
  for (int bits = 0; bits < 32; ++bits) {
    for (int fog = 0; fog < 4; ++fog) {
      shaders::SceneVariant v;
      v.lit = bits & 1;
      v.ring = bits & 2;
      v.textured = bits & 4;
      v.shadows = bits & 8;
      v.softShadows = bits & 16;
      v.fogMode = fog;
      bool fresh = false;
      Program* p = programs.Get(v, 1, fresh);
      ASSERT_NE(p, nullptr) << "lit " << v.lit << " ring " << v.ring << " textured " << v.textured << " shadows "
                            << v.shadows << " soft " << v.softShadows << " fog " << fog;
      const int index = ScenePrograms::IndexOf(v);
      // Two variants share a slot only if they draw the same (shadows on unlit surfaces do nothing).
      if (seen[static_cast<size_t>(index)]) {
        EXPECT_EQ(seen[static_cast<size_t>(index)], p->Id());
      }
      seen[static_cast<size_t>(index)] = p->Id();
    }
  }
  shaders::SceneVariant lit;
  bool fresh = false;
  programs.Get(lit, 2, fresh);
  EXPECT_TRUE(fresh) << "first use in a new frame";
  programs.Get(lit, 2, fresh);
  EXPECT_FALSE(fresh) << "second use in the same frame";
}

TEST(ScenePrograms, SoftwareRasterisersAreToldFromGpus) {
  EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRasteriser("Mali-G78"));
  EXPECT_FALSE(IsSoftwareRasteriser("Adreno (TM) 650"));
  EXPECT_FALSE(IsSoftwareRasteriser(nullptr));
}

}  // namespace
}  // namespace engine::gl
