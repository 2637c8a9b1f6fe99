/*
 * Stores material properties by name and turns them into the values the renderer draws with.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

void Material::SetColor(const std::string& name, const glm::vec4& value) {
  if (name == "_Color") {
    color = value;  // the main colour answers to its usual property name too
    return;
  }
  colors[name] = value;
}

void Material::SetFloat(const std::string& name, float value) { floats[name] = value; }

glm::vec4 Material::GetColor(const std::string& name, const glm::vec4& fallback) const {
  // Mirrors SetColor: the main colour has its own field, so the fallback is never used for it.
  if (name == "_Color") return color;
  auto it = colors.find(name);
  return it == colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

glm::vec3 Material::Emission() const {
  auto it = colors.find(material_property::kEmissionColor);
  return it == colors.end() ? glm::vec3(0) : glm::vec3(it->second);
}

// The fraction wins when both properties are set. Otherwise degrees are converted, so 90 gives
// 0.25 and 400 is held at 1; with neither, the whole ring is drawn.
float Material::RingArc() const {
  if (auto it = floats.find(material_property::kRingArc); it != floats.end()) return std::clamp(it->second, 0.0f, 1.0f);
  if (auto it = floats.find(material_property::kArcDegrees); it != floats.end())
    return std::clamp(it->second / 360.0f, 0.0f, 1.0f);
  return 1;
}

float Material::OutlineWidth() const {
  // Only the default depends on the shader: a Lit material with a width set has an outline too.
  const float fallback = shader == ShaderKind::OutlineLit ? 1.0f : 0.0f;
  return std::max(0.0f, GetFloat(material_property::kOutlineWidth, fallback));
}

}  // namespace engine
