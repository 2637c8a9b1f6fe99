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

extern const char* const kSceneVertex;
// Without its "#version" line: see SceneFragment.
extern const char* const kSceneFragment;
// The scene fragment source for rings (with their discard) or for the rest.
std::string SceneFragment(bool ring);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;

}  // namespace engine::gl::shaders
