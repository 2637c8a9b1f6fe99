#pragma once
#include <string>

// GLSL ES 3.00 sources, so the same shaders run on WebGL2.
namespace engine::gl::shaders {

// Attribute locations shared by the C++ side and the sources.
enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kModel0 = 3,  // four columns: 3..6
  kColor = 7,
  kEmission = 8,
  kParams = 9,
  kUvRect = 10,
  // world and screen quads
  kQuadColor = 1,
  kQuadUv = 2,
  kQuadExtra = 3,
};

// What one variant of the scene program draws; each is compiled on its own.
struct SceneVariant {
  bool lit = true;           // lit by the sun and the ambient light; else flat colour
  bool ring = false;         // a ring cut to its arc (the only variant that discards)
  bool textured = false;     // samples the material's texture; else the colour alone
  bool shadows = false;      // lit surfaces that receive the sun's shadow map
  bool softShadows = false;  // four filtered taps of the map per pixel instead of one
  int fogMode = 0;           // 0 off, 1 linear, 2 exp, 3 exp²
};
inline constexpr int kSceneVariants = 128;
// A variant's number, 0..kSceneVariants-1; variants that draw the same share one.
int SceneVariantNumber(const SceneVariant& variant);
SceneVariant SceneVariantOf(int number);
// The scene sources of a variant, with their "#version" line and defines.
std::string SceneVertex(const SceneVariant& variant);
std::string SceneFragment(const SceneVariant& variant);

// What one variant of the quad program draws.
struct QuadVariant {
  bool radialCut = false;  // some quads are cut to an arc (the only variant that discards)
  int fogMode = 0;         // 0 off, 1 linear, 2 exp, 3 exp²
};
inline constexpr int kQuadVariants = 8;
int QuadVariantNumber(const QuadVariant& variant);
QuadVariant QuadVariantOf(int number);
std::string QuadFragment(const QuadVariant& variant);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
// Without its "#version" line: see QuadFragment.
extern const char* const kQuadFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;

}  // namespace engine::gl::shaders
