/*
 * Checks the generated meshes and the cache that shares them. A table gives each kind a
 * description with the expected counts and bounds, and the parameterised tests run over it,
 * checking size, vertex data and the direction of the triangles. Separate tests cover the ring's
 * texture coordinates, descriptions with unusable values, and which descriptions the cache treats
 * as equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_generator.h"

namespace engine {
namespace {

MeshDescription Describe(MeshKind kind, glm::vec3 size, float radius = 0.1f, int segments = 0) {
  MeshDescription d;
  d.kind = kind;
  d.size = size;
  d.radius = radius;
  d.segments = segments;
  return d;
}

struct MeshCase {
  const char* name;
  MeshDescription description;
  // Worked from the grid sizes: a box has 6 faces of 4 vertices, 24 in all. A sphere of 16
  // segments has 17 * 9 = 153, as the seam column is doubled, and 16 * 8 * 2 = 256 triangles less
  // 32 dropped at the poles, which leaves 224.
  size_t vertices;
  size_t triangles;
  glm::vec3 boundsMin, boundsMax;
};

// Counts follow from the construction (grids of faces, revolved profiles with
// the triangles at poles and apexes dropped); a change means the meshes changed.
const MeshCase kCases[] = {
    {"box", Describe(MeshKind::Box, {2, 1, 3}), 24, 12, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
    {"roundedBox", Describe(MeshKind::RoundedBox, {2, 1, 1}, 0.15f, 3), 216, 300, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}},
    {"sphere", Describe(MeshKind::Sphere, {1, 2, 1}, 0, 16), 153, 224, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cylinder",
     Describe(MeshKind::Cylinder, {1, 1.5f, 1}, 0, 16),
     102,
     64,
     {-0.5f, -0.75f, -0.5f},
     {0.5f, 0.75f, 0.5f}},
    {"cone", Describe(MeshKind::Cone, {1.2f, 1.5f, 1.2f}, 0, 16), 68, 32, {-0.6f, -0.75f, -0.6f}, {0.6f, 0.75f, 0.6f}},
    {"capsule", Describe(MeshKind::Capsule, {0.8f, 2, 0.8f}, 0, 16), 170, 256, {-0.4f, -1, -0.4f}, {0.4f, 1, 0.4f}},
    {"plane", Describe(MeshKind::Plane, {4, 1, 2}, 0, 4), 25, 32, {-2, 0, -1}, {2, 0, 1}},
    {"quad", Describe(MeshKind::Quad, {2, 1, 1}), 4, 2, {-1, -0.5f, 0}, {1, 0.5f, 0}},
    {"torus", Describe(MeshKind::Torus, {2, 1, 2}, 0.25f, 32), 561, 1024, {-1, -0.25f, -1}, {1, 0.25f, 1}},
    {"ring", Describe(MeshKind::Ring, {2, 1, 2}, 0.3f, 32), 66, 64, {-1, 0, -1}, {1, 0, 1}},
};

class MeshKindTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshKindTest, CountsAndBoundsMatchTheDescription) {
  const MeshCase& c = GetParam();
  const MeshData mesh = GenerateMesh(c.description);
  EXPECT_EQ(mesh.vertices.size(), c.vertices);
  EXPECT_EQ(mesh.TriangleCount(), c.triangles);
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.boundsMin[axis], c.boundsMin[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(mesh.boundsMax[axis], c.boundsMax[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(MeshKindTest, NormalsAreUnitUvsInRangeAndIndicesValid) {
  const MeshData mesh = GenerateMesh(GetParam().description);
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(v.uv.x, -1e-6f);
    EXPECT_LE(v.uv.x, 1 + 1e-6f);
    EXPECT_GE(v.uv.y, -1e-6f);
    EXPECT_LE(v.uv.y, 1 + 1e-6f);
  }
  // The next test looks vertices up by these indices without checking them.
  for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
}

// The renderer culls by winding, so every triangle must turn the way its
// normals point, and normals must point out of the shape.
TEST_P(MeshKindTest, TrianglesFaceTheWayTheirNormalsPointOutwards) {
  const MeshCase& c = GetParam();
  const MeshData mesh = GenerateMesh(c.description);
  // Distance from the axis to the centre line of the torus's tube, for the table's torus 2 / 2 -
  // 0.25 = 0.75. Zero marks the other kinds, measured from the origin.
  const float tube = c.description.kind == MeshKind::Torus ? c.description.size.x / 2 - c.description.radius : 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
    // The cross product points to the side from which the corners run counter-clockwise. Its
    // length is twice the area, so the strict comparison below also rejects triangles without
    // area.
    const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << c.name << " triangle " << t / 3;
  }
  for (const MeshVertex& v : mesh.vertices) {
    glm::vec3 centre(0);  // a torus's normals leave its tube's centre line
    if (tube > 0) centre = glm::normalize(glm::vec3(v.position.x, 0, v.position.z)) * tube;
    // Zero has to pass: the plane, quad and ring lie flat through the origin, so their normals are
    // at right angles to every position.
    ASSERT_GE(glm::dot(v.normal, v.position - centre), -1e-4f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MeshKindTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

TEST(MeshGeneratorTest, RingUvRunsClockwiseFromPlusZSeenFromAbove) {
  const MeshData ring = GenerateMesh(Describe(MeshKind::Ring, {2, 1, 2}, 0.5f, 4));
  // Four steps: u = 0 at +z, 0.25 at +x, 0.5 at −z, 0.75 at −x (outer vertices).
  const glm::vec3 expected[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  for (const MeshVertex& v : ring.vertices) {
    // Skips the inner edge and the doubled seam vertex at u = 1, which would give step 4, past the
    // end of the four expected points.
    if (v.uv.y < 1 || v.uv.x >= 1) continue;
    const int step = static_cast<int>(std::lround(v.uv.x * 4));
    EXPECT_NEAR(glm::distance(v.position, expected[step]), 0, 1e-5f) << "u " << v.uv.x;
  }
}

TEST(MeshGeneratorTest, BadSizesAndSegmentsStillBuildAMesh) {
  // Negative and zero sizes, segment counts from -4 to 1000, and radii that are negative or too
  // large for the shape.
  const MeshDescription bad[] = {
      Describe(MeshKind::Sphere, {-1, 0, 1}, 0, -4),
      Describe(MeshKind::RoundedBox, {1, 1, 1}, 5.0f, 1000),
      Describe(MeshKind::Torus, {1, 1, 1}, 9.0f, 1),
      Describe(MeshKind::Ring, {1, 1, 1}, -1.0f, 2),
  };
  for (const MeshDescription& d : bad) {
    const MeshData mesh = GenerateMesh(d);
    EXPECT_GT(mesh.TriangleCount(), 0u) << d.Key();
    // One sum covers three coordinates, since an infinity or NaN in any of them leaves the sum not
    // finite.
    for (const MeshVertex& v : mesh.vertices) ASSERT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
  }
}

TEST(MeshCacheTest, EqualShapesShareOneMeshAndOthersDoNot) {
  // The cache is one instance for the whole process, so ids may depend on what ran before; the
  // test compares them with each other, not with fixed numbers.
  MeshCache& cache = MeshCache::Instance();
  const int box = cache.Find(Describe(MeshKind::Box, {1, 2, 3}, 0.5f, 7));
  // A box ignores radius and segments, so these name the same mesh.
  EXPECT_EQ(cache.Find(Describe(MeshKind::Box, {1, 2, 3}, 0.0f, 1)), box);
  EXPECT_NE(cache.Find(Describe(MeshKind::Box, {1, 2, 4})), box);
  EXPECT_NE(cache.Find(Describe(MeshKind::RoundedBox, {1, 2, 3}, 0.5f, 7)), box);
  EXPECT_EQ(cache.Get(box).vertices.size(), 24u);
}

}  // namespace
}  // namespace engine
