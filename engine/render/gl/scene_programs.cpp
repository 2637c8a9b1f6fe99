/*
 * Keeps one compiled program per distinct scene variant in a fixed array indexed by IndexOf. Init
 * compiles the default variant up front and the others are built by the first Get that asks for
 * them. A failed build marks its slot, so later Gets return null without compiling or logging
 * again.
 */
#include "engine/render/gl/scene_programs.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine::gl {

int ScenePrograms::IndexOf(const shaders::SceneVariant& v) {
  // The clamp keeps fog within bits 4 and 5, so the largest index is 127. Lit with hard shadows
  // and fog mode 2 gives 1 + 8 + 32 = 41.
  const int fog = std::clamp(v.fogMode, 0, 3);
  // Shadows only change lit variants; unlit ones share one slot either way.
  const bool shadows = v.lit && v.shadows, soft = shadows && v.softShadows;
  return (v.lit ? 1 : 0) | (v.ring ? 2 : 0) | (v.textured ? 4 : 0) | (shadows ? 8 : 0) | (fog << 4) | (soft ? 64 : 0);
}

bool ScenePrograms::Build(const shaders::SceneVariant& variant, Slot& slot, std::string& error) {
  auto program = std::make_unique<Program>();
  const std::string vertex = shaders::SceneVertex(variant), fragment = shaders::SceneFragment(variant);
  if (!program->Build(variant.ring ? "ring" : "scene", vertex.c_str(), fragment.c_str(), error)) {
    slot.failed = true;
    return false;
  }
  slot.program = std::move(program);
  return true;
}

bool ScenePrograms::Init(std::string& error) {
  const shaders::SceneVariant common;
  return Build(common, slots_[static_cast<size_t>(IndexOf(common))], error);
}

Program* ScenePrograms::Get(const shaders::SceneVariant& variant, uint64_t frame, bool& fresh) {
  Slot& slot = slots_[static_cast<size_t>(IndexOf(variant))];
  fresh = false;
  if (!slot.program) {
    if (slot.failed) return nullptr;
    std::string error;
    if (!Build(variant, slot, error)) {
      Log::Error(error + "; what needs it is not drawn");
      return nullptr;
    }
  }
  // The frame is stamped as the program is handed out, so the caller that sees `fresh` must set
  // the per-frame uniforms; later Gets in that frame report false.
  fresh = slot.frame != frame;
  slot.frame = frame;
  return slot.program.get();
}

}  // namespace engine::gl
