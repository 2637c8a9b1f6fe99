/*
 * Holds the GLSL sources and assembles those that come in variants. Scene and quad fragments are
 * joined from a "#version" line, defines, the shared fog code and their own body; the scene vertex
 * source gets the same defines as its fragment, so their inputs and outputs agree. The depth,
 * outline, sky and post sources, and the quad vertex source, are complete as they stand. Variants
 * also convert to small numbers and back, and the defines must tell apart just what the numbers
 * do, or two different programs would share a number.
 */
#include "engine/render/gl/shader_sources.h"

#include <algorithm>

namespace engine::gl::shaders {

// ---- fog, shared by the scene's and the quads' fragments ----
// Its mode is compiled in (FOG_MODE 0 off, 1 linear, 2 exp, 3 exp²); the
// uniforms carry start, end and density.

const char* const kFogFragment = R"(
precision highp float;
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;  // y: start, z: end, w: density
uniform vec3 u_fogColor;
#if FOG_MODE > 0
in vec3 v_world;
#endif
float FogFactor() {
#if FOG_MODE == 0
  return 1.0;
#else
  float d = distance(v_world, u_cameraPosition);
#if FOG_MODE == 1
  return clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  return exp(-u_fog.w * d);
#else
  float k = u_fog.w * d;
  return exp(-k * k);
#endif
#endif
}
)";

// ---- meshes: one instanced source, built once per variant ----
// Each variant of the scene program is compiled with what it draws spelled
// out as defines (shading, fog mode, shadows, texture), not chosen by
// uniforms: the software rasteriser runs both sides of every branch for every
// pixel, so code a surface does not need still costs it. The only `discard`
// lives in the ring variant, since a shader that may discard keeps the
// rasteriser from skipping hidden pixels for everything drawn with it.

const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_emission;  // rgb; w: receives shadows
layout(location = 9) in vec4 a_params;    // x: ring arc
layout(location = 10) in vec4 a_uvRect;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;
// Per-instance values are flat: the same at every corner, so nothing to
// interpolate.
flat out vec4 v_color;
flat out vec3 v_emission;
#ifdef LIT
out vec3 v_normal;
#endif
#if FOG_MODE > 0
out vec3 v_world;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef RING
out float v_around;
flat out float v_arc;
#endif
#ifdef RECEIVE_SHADOWS
flat out float v_receives;
out vec4 v_shadow;
#endif
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_color = a_color;
  v_emission = a_emission.rgb;
#ifdef LIT
  // Inverse-transpose for scaled objects without a matrix inverse: R·S·S⁻² = R·S⁻¹.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
  vec3 n = normalize(mat3(model) * (a_normal / max(scale2, vec3(1e-8))));
  v_normal = n;
#endif
#if FOG_MODE > 0
  v_world = world.xyz;
#endif
#ifdef TEXTURED
  v_uv = mix(a_uvRect.xy, a_uvRect.zw, a_uv);
#endif
#ifdef RING
  v_around = a_uv.x;
  v_arc = a_params.x;
#endif
#ifdef RECEIVE_SHADOWS
  v_receives = a_emission.w;
  v_shadow = u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0);
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Must follow kFogFragment, which supplies the float precision, u_fogColor and FogFactor. Shadow()
// uses its coordinates as they come, so u_shadowMatrix must already map into 0..1; points outside
// the map count as lit. u_toLight must be a unit vector. A surface edge-on to the light (ndl 0)
// gets wrap 0.5 and light 0.25. In full shadow with strength 0.6 and facing 1, light is multiplied
// by 0.4. Emission is added after lighting, so shade does not dim it, but fog still covers it.
const char* const kSceneFragment = R"(
precision highp sampler2DShadow;
uniform float u_opaque;  // 1: the surface hides what is behind, alpha ignored
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
flat in vec4 v_color;
flat in vec3 v_emission;
#ifdef LIT
in vec3 v_normal;
#endif
#ifdef TEXTURED
in vec2 v_uv;
#endif
#ifdef RING
in float v_around;
flat in float v_arc;
#endif
#ifdef RECEIVE_SHADOWS
flat in float v_receives;
in vec4 v_shadow;
#endif
out vec4 o_color;

#ifdef RECEIVE_SHADOWS
float Shadow() {
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
  // Four hardware-filtered (2×2 compare) taps on the corners of a texel-wide
  // square: a soft edge about three texels wide for a fraction of the cost.
  vec2 d = 0.5 * u_shadowTexel;
  return 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                 texture(u_shadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                 texture(u_shadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                 texture(u_shadowMap, vec3(p.xy + vec2(d.x, d.y), p.z)));
#else
  // One hardware-filtered tap: an edge about a texel wide.
  return texture(u_shadowMap, p);
#endif
}
#endif

void main() {
#ifdef RING
  if (v_around > v_arc) discard;
#endif
#ifdef TEXTURED
  vec4 albedo = v_color * texture(u_texture, v_uv);
#else
  vec4 albedo = v_color;
#endif
  vec3 rgb = albedo.rgb + v_emission;
#ifdef LIT
  vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
  float ndl = dot(n, u_toLight);
  // Wrapped (half-Lambert) light: soft, bright falloff with no black sides.
  float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
  float light = wrap * wrap;
#ifdef RECEIVE_SHADOWS
  if (v_receives > 0.5) {
    // Faces turned from the sun are already in their own shade; fading the
    // map's term in across the terminator avoids a hard band there.
    float facing = smoothstep(-0.05, 0.2, ndl);
    light *= 1.0 - u_shadowStrength * facing * (1.0 - Shadow());
  }
#endif
  rgb = albedo.rgb * mix(u_ambient, u_lightColor, light) + v_emission;
#endif
  o_color = vec4(mix(u_fogColor, rgb, FogFactor()), u_opaque > 0.5 ? 1.0 : albedo.a);
}
)";

// ---- shadow map depth ----

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_lightViewProjection;
void main() {
  gl_Position = u_lightViewProjection * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
}
)";

// Empty because depth is written from gl_Position by the rasteriser and the shadow framebuffer has
// no colour. Nothing is discarded either, so an instance drawn with it casts the shadow of its
// whole mesh, whatever its ring arc or alpha.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// ---- inverted-hull outlines, a constant width on screen ----

const char* const kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 8) in vec4 a_emission;  // the outline's colour
layout(location = 9) in vec4 a_params;    // y: width
uniform mat4 u_viewProjection;
uniform vec2 u_viewport;
out vec3 v_color;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  // Out from the mesh's centre rather than along the normal: split normals
  // (a box's hard edges) would tear the hull open at the corners.
  vec3 away = dot(a_position, a_position) > 1e-10 ? a_position : a_normal;
  vec3 n = mat3(model) * away;
  vec4 clip = u_viewProjection * (model * vec4(a_position, 1.0));
  vec2 screenNormal = (u_viewProjection * vec4(n, 0.0)).xy * u_viewport;
  float len = length(screenNormal);
  vec2 dir = len > 1e-6 ? screenNormal / len : vec2(0.0);
  // Width 1 is 0.3% of the viewport's height.
  float pixels = a_params.y * 0.003 * u_viewport.y;
  clip.xy += dir * pixels * 2.0 / u_viewport * clip.w;
  v_color = a_emission.rgb;
  gl_Position = clip;
}
)";

// The work is in the vertex stage, which pushes each corner outwards in pixels. In a 1000 by 1000
// viewport, width 2 gives 2 * 0.003 * 1000 = 6 pixels, or 0.012 in normalised coordinates.
// Multiplying by clip.w cancels the later perspective divide, so distance does not thin the line.
// The push starts from the mesh's origin, so the mesh should be modelled around it.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// ---- sky: a gradient by view direction behind everything ----

const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
in vec2 v_ndc;
out vec4 o_color;
void main() {
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_cameraPosition);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(u_horizon, u_top, pow(up, 0.6)) : mix(u_horizon, u_bottom, pow(-up, 0.5));
  o_color = vec4(c, 1.0);
}
)";

// ---- textured quads: the interface, sprites, particles, trails ----

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_extra;  // xy: place in the quad 0..1, z: arc 0..1
uniform mat4 u_matrix;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_extra;
out vec3 v_world;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  v_extra = a_extra;
  v_world = a_position;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Must follow the defines and kFogFragment, as QuadFragment arranges. Passing x before y to atan
// measures the angle from the top: the middle of the right edge has d = (0.5, 0) and gives 0.25,
// while the left edge gives -0.25, which wraps to 0.75. An arc of 0.5 therefore keeps the right
// half. Fog measures distance from a_position itself, so fogged quads need world-space corners.
const char* const kQuadFragment = R"(
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_extra;
out vec4 o_color;
void main() {
#ifdef RADIAL_CUT
  if (v_extra.z < 1.0) {
    // Radial cut, clockwise from the top.
    vec2 d = v_extra.xy - 0.5;
    float around = atan(d.x, d.y) / 6.28318531;
    if (around < 0.0) around += 1.0;
    if (around > v_extra.z) discard;
  }
#endif
  vec4 c = v_color * texture(u_texture, v_uv);
#if FOG_MODE == 0
  o_color = c;
#else
  o_color = vec4(mix(u_fogColor, c.rgb, FogFactor()), c.a);
#endif
}
)";

// ---- scaling the scene up, with an optional colour grade and vignette ----

const char* const kPostVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_scene;
uniform float u_grade;  // 0: copy, 1: grade and vignette
in vec2 v_uv;
out vec4 o_color;
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  if (u_grade > 0.5) {
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(luma), c, 1.12);               // a little more saturation
    c = (c - 0.5) * 1.06 + 0.5;                 // and contrast
    vec2 d = v_uv - 0.5;
    c *= 1.0 - 0.35 * smoothstep(0.35, 0.85, length(d * vec2(0.9, 1.0)));
  }
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

namespace {

// Clamps just as the variant numbers do: mode 7 compiles as 3 and shares its number. The newline
// ends the directive before the next piece is appended.
std::string FogDefine(int fogMode) { return "#define FOG_MODE " + std::to_string(std::clamp(fogMode, 0, 3)) + "\n"; }

std::string SceneDefines(const SceneVariant& v) {
  // GLSL ES accepts "#version" only at the very start, so it goes before the defines and the
  // bodies leave it out.
  std::string out = "#version 300 es\n";
  if (v.lit) out += "#define LIT 1\n";
  if (v.ring) out += "#define RING 1\n";
  if (v.textured) out += "#define TEXTURED 1\n";
  // Shadow code uses the normal `n` and the `light` term, which exist only under LIT, so shadows
  // without lit must not be defined.
  if (v.lit && v.shadows) out += "#define RECEIVE_SHADOWS 1\n";
  if (v.lit && v.shadows && v.softShadows) out += "#define SOFT_SHADOWS 1\n";
  return out + FogDefine(v.fogMode);
}

}  // namespace

int SceneVariantNumber(const SceneVariant& v) {
  // Shadows only change lit variants; unlit ones share one number either way.
  const bool shadows = v.lit && v.shadows, soft = shadows && v.softShadows;
  // Lit, textured, soft shadows and fog mode 1 give 1 + 4 + 8 + 16 + 64 = 93. With all bits set
  // the number is 127, the last below kSceneVariants.
  return (v.lit ? 1 : 0) | (v.ring ? 2 : 0) | (v.textured ? 4 : 0) | (shadows ? 8 : 0) |
         (std::clamp(v.fogMode, 0, 3) << 4) | (soft ? 64 : 0);
}

// Undoes SceneVariantNumber up to settings that change nothing: an unlit variant with shadows
// comes back with them off. Some numbers are not produced by it, such as 8, which is shadows
// without lit.
SceneVariant SceneVariantOf(int number) {
  SceneVariant v;
  v.lit = number & 1;
  v.ring = number & 2;
  v.textured = number & 4;
  v.shadows = number & 8;
  // The mask drops the soft-shadow bit above the fog bits: 93 >> 4 is 5, and 5 & 3 is 1.
  v.fogMode = (number >> 4) & 3;
  v.softShadows = number & 64;
  return v;
}

std::string SceneVertex(const SceneVariant& variant) { return SceneDefines(variant) + kSceneVertex; }

// The fog code sits between the defines and the body because it tests FOG_MODE and the body calls
// FogFactor.
std::string SceneFragment(const SceneVariant& variant) { return SceneDefines(variant) + kFogFragment + kSceneFragment; }

// Bit 0 is the cut and bits 1 and 2 the fog mode, so a cut quad in fog mode 2 is 1 + 4 = 5 and the
// largest number is 7.
int QuadVariantNumber(const QuadVariant& v) { return (v.radialCut ? 1 : 0) | (std::clamp(v.fogMode, 0, 3) << 1); }

// The comparison with 0 is needed because braces do not allow an int to narrow to bool.
QuadVariant QuadVariantOf(int number) { return {(number & 1) != 0, (number >> 1) & 3}; }

std::string QuadFragment(const QuadVariant& v) {
  // The first piece is made a std::string because two plain character pointers cannot be added.
  return std::string("#version 300 es\n") + (v.radialCut ? "#define RADIAL_CUT 1\n" : "") + FogDefine(v.fogMode) +
         kFogFragment + kQuadFragment;
}

}  // namespace engine::gl::shaders
