#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/data/enum_json.h"

namespace engine {

// How a surface is shaded. Lit: sun + ambient + emission + fog + shadows.
// Unlit: flat colour (with fog). Ring: unlit, cut to an arc ("_RingArc").
// OutlineLit: lit with an outline ("_OutlineWidth", default 1). Sprite:
// unlit, textured and alpha blended, drawn with the transparent things.
enum class ShaderKind { Lit, Unlit, Ring, OutlineLit, Sprite };
ENGINE_ENUM_JSON(ShaderKind, "shader kind", "lit", "unlit", "ring", "outlineLit", "sprite")

// Property names the renderer reads.
namespace material_property {
inline constexpr const char* kEmissionColor = "_EmissionColor";  // rgb added to the lit colour
inline constexpr const char* kRingArc = "_RingArc";              // 0..1 of a ring drawn, clockwise from the top
inline constexpr const char* kArcDegrees = "_Arc1";              // the same in degrees (used when _RingArc is absent)
inline constexpr const char* kOutlineWidth = "_OutlineWidth";    // outline when > 0; 1 ≈ 0.3% of the screen height
inline constexpr const char* kOutlineColor = "_OutlineColor";
}  // namespace material_property

// A surface description. Renderers hold their own copy, so changing one
// renderer's material never changes another's.
struct Material {
  ShaderKind shader = ShaderKind::Lit;
  glm::vec4 color{1, 1, 1, 1};
  std::string texture;  // sprite name in the ImageLibrary; empty: none
  std::map<std::string, glm::vec4> colors;
  std::map<std::string, float> floats;

  void SetColor(const std::string& name, const glm::vec4& value);
  void SetFloat(const std::string& name, float value);
  // The fallback when the property was never set.
  glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(0)) const;
  float GetFloat(const std::string& name, float fallback = 0) const;
  bool HasColor(const std::string& name) const { return colors.count(name) > 0; }
  bool HasFloat(const std::string& name) const { return floats.count(name) > 0; }

  // What the renderer draws with.
  glm::vec3 Emission() const;
  float RingArc() const;  // 0..1
  float OutlineWidth() const;
  bool IsTransparent() const { return shader == ShaderKind::Sprite; }

  template <class V>
  void Reflect(V& v) {
    v("shader", shader);
    v("color", color);
    v("texture", texture);
    v("colors", colors);
    v("floats", floats);
  }
};

}  // namespace engine
