/*
 * Calls the functions that build image meshes directly, without a scene or frames, and checks
 * positions, uvs and indices. Filled images are mostly judged by their bounds and signed area,
 * which do not depend on vertex order; the sliced tests read vertices by index and rely on a 4 by
 * 4 grid stored row by row from the lower left. The Append functions add to the mesh they are
 * given, so each call needs a new or cleared one.
 */
#include "engine/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

Rect Bounds(const UiMesh& m) {
  // Starting from reversed infinities lets the first vertex set both corners. A mesh without
  // vertices would keep them, so the fill test skips empty meshes first.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::FromMinMax(lo, hi);
}

// Sum of the triangles' signed areas: positive when all run counter-clockwise.
float SignedArea(const UiMesh& m) {
  float area = 0;
  // Written as i + 2 < size, because size - 2 would wrap around to a huge number for an empty
  // mesh.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    // Half the cross product of two edges: (0, 0), (10, 0), (0, 10) gives +50, and the reverse
    // order gives -50. One triangle turned the wrong way therefore lowers the sum.
    area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

struct FillCase {
  FillMethod method;
  // The meaning depends on the method: 0 is left and 1 right for Horizontal, 1 is the top for
  // Vertical, and 0 is the bottom and 2 the top for Radial360.
  int origin;
  bool clockwise;
  float amount;
  size_t vertices;
  Rect bounds;  // of a 100×100 square at the origin
};

TEST(ImageFill, VertexCountsAndExtentFollowTheAmount) {
  // A radial fan has the centre, the start point, each corner it passes and the end point. A
  // quarter passes one corner and has 4 vertices; a full turn passes four and has 7, as its end
  // repeats the start. A straight fill is one quad, or nothing at amount 0.
  const FillCase cases[] = {
      // Radial from the bottom, clockwise (towards the left): a fan around the centre.
      {FillMethod::Radial360, 0, true, 0.0f, 0, {}},
      {FillMethod::Radial360, 0, true, 0.25f, 4, {0, 0, 50, 50}},
      {FillMethod::Radial360, 0, true, 0.5f, 5, {0, 0, 50, 100}},
      {FillMethod::Radial360, 0, true, 1.0f, 7, {0, 0, 100, 100}},
      {FillMethod::Radial360, 0, false, 0.25f, 4, {50, 0, 50, 50}},
      {FillMethod::Radial360, 2, true, 0.25f, 4, {50, 50, 50, 50}},  // from the top, clockwise: upper right
      // Horizontal from the left, and from the right.
      {FillMethod::Horizontal, 0, true, 0.0f, 0, {}},
      {FillMethod::Horizontal, 0, true, 0.25f, 4, {0, 0, 25, 100}},
      {FillMethod::Horizontal, 0, true, 0.5f, 4, {0, 0, 50, 100}},
      {FillMethod::Horizontal, 0, true, 1.0f, 4, {0, 0, 100, 100}},
      {FillMethod::Horizontal, 1, true, 0.25f, 4, {75, 0, 25, 100}},
      {FillMethod::Vertical, 1, true, 0.5f, 4, {0, 50, 100, 50}},
  };
  for (const FillCase& c : cases) {
    UiMesh mesh;
    // The fill settings take the amount before the direction, while FillCase stores the direction
    // first.
    AppendFilled(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, {c.method, c.origin, c.amount, c.clockwise});
    const std::string label = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                              std::to_string(c.origin) + " amount " + std::to_string(c.amount);
    ASSERT_EQ(mesh.vertices.size(), c.vertices) << label;
    if (c.vertices == 0) continue;
    EXPECT_EQ(mesh.indices.size() % 3, 0u) << label;
    const Rect b = Bounds(mesh);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f) << label;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f) << label;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3f) << label;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3f) << label;
    // Whole quarters cover exactly that share of the square, all counter-clockwise.
    EXPECT_NEAR(SignedArea(mesh), c.amount * 10000, 0.5f) << label;
  }
}

TEST(ImageFill, UvsFollowTheFilledPart) {
  UiMesh mesh;
  // The sprite uses u from 0.5 to 1. Half of the width ends at 0.5 + 0.5 * 0.5 = 0.75.
  AppendFilled(mesh, {0, 0, 200, 100}, {0.5f, 0, 1, 1}, {FillMethod::Horizontal, 0, 0.5f, true});
  float uMax = 0;
  for (const MeshVertex& v : mesh.vertices) uMax = std::max(uMax, v.uv.x);
  EXPECT_FLOAT_EQ(uMax, 0.75f) << "half of the sprite's u range";

  // The radial rim point at a quarter turn lies on the left edge's middle, in uv too.
  mesh.Clear();
  // The rectangle is not square, so the end point shows that the sweep follows the edges and not a
  // circle. The checks below need it to be the last vertex.
  AppendFilled(mesh, {0, 0, 200, 100}, {0, 0, 1, 1}, {FillMethod::Radial360, 0, 0.25f, true});
  EXPECT_NEAR(mesh.vertices.back().position.x, 0, 1e-3f);
  EXPECT_NEAR(mesh.vertices.back().position.y, 50, 1e-3f);
  EXPECT_NEAR(mesh.vertices.back().uv.y, 0.5f, 1e-5f);
}

TEST(ImageFill, OutOfRangeAmountsAreClamped) {
  UiMesh over, nan;
  AppendFilled(over, {0, 0, 100, 100}, {0, 0, 1, 1}, {FillMethod::Horizontal, 0, 3.0f, true});
  EXPECT_NEAR(Bounds(over).width, 100, 1e-3f);
  // NaN compares false with everything, so a simple clamp could let it through. It has to count as
  // an empty fill.
  AppendFilled(nan, {0, 0, 100, 100}, {0, 0, 1, 1}, {FillMethod::Radial360, 0, NAN, true});
  EXPECT_TRUE(nan.vertices.empty());
}

TEST(ImageSliced, BordersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
  // A 30 by 30 sprite with borders of 10 on each side, so each border takes a third of the uv
  // range.
  SpriteFrame frame{{0, 0, 1, 1}, {30, 30}, {10, 10, 10, 10}};
  UiMesh mesh;
  AppendSliced(mesh, {0, 0, 100, 60}, frame, true);
  ASSERT_EQ(mesh.vertices.size(), 16u);
  // Nine cells of two triangles each: 9 * 6 = 54 indices.
  EXPECT_EQ(mesh.indices.size(), 54u);
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 10);
  // Borders are not stretched: the right one starts at 100 - 10, and the top one below at 60 - 10
  // = 50.
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 90);
  EXPECT_FLOAT_EQ(mesh.vertices[1].uv.x, 1.0f / 3);
  EXPECT_FLOAT_EQ(mesh.vertices[4].position.y, 10);
  EXPECT_FLOAT_EQ(mesh.vertices[8].position.y, 50);
  EXPECT_NEAR(SignedArea(mesh), 6000, 1e-2f);

  mesh.Clear();
  // Leaving out the middle cell gives 8 * 6 = 48 indices. Two borders of 10 do not fit a width of
  // 10, so both are halved and meet at x = 5.
  AppendSliced(mesh, {0, 0, 10, 60}, frame, false);
  EXPECT_EQ(mesh.indices.size(), 48u) << "no middle";
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 5) << "borders halved to fit 10 units";
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 5);
}

TEST(ImageAspect, FitsInsideAndIsPlacedByThePivot) {
  const Rect wide{0, 0, 200, 100};
  // The height limits the scale to 2, giving 100 by 100. The pivot shares out the 100 units left
  // in width: 0.5 puts the image at x = 50, and 0 at the left edge.
  const Rect fitted = FitAspect(wide, {50, 50}, {0.5f, 0.5f});
  EXPECT_EQ(fitted, (Rect{50, 0, 100, 100}));
  EXPECT_EQ(FitAspect(wide, {50, 50}, {0, 0}), (Rect{0, 0, 100, 100}));
  // Here the width is the limit and 250 units of height are left; a pivot y of 1 moves the image
  // to the top.
  EXPECT_EQ(FitAspect({0, 0, 100, 300}, {100, 50}, {0.5f, 1}), (Rect{0, 250, 100, 50}));
  EXPECT_EQ(FitAspect(wide, {0, 0}, {0.5f, 0.5f}), wide) << "no size: unchanged";
}

}  // namespace
}  // namespace engine::ui
