#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/shader_sources.h"

namespace engine::gl {

// The scene program's variants, each compiled the first time a frame needs
// it. A frame draws with a handful of them (lit, flat-coloured, rings, with
// or without a texture), under the one fog mode and shadow setting it has.
class ScenePrograms {
 public:
  // Builds the common lit variant, so a driver that cannot compile the scene
  // source says so at start rather than mid-game.
  bool Init(std::string& error);

  // The variant's program, or null (logged once) if it does not build.
  // `fresh` is true the first time it is handed out in frame `frame`, when
  // its per-frame uniforms still have to be set.
  Program* Get(const shaders::SceneVariant& variant, uint64_t frame, bool& fresh);

  static constexpr int kVariants = 128;
  static int IndexOf(const shaders::SceneVariant& variant);

 private:
  struct Slot {
    std::unique_ptr<Program> program;
    bool failed = false;
    uint64_t frame = ~0ull;  // the frame its uniforms were last set for
  };
  bool Build(const shaders::SceneVariant& variant, Slot& slot, std::string& error);

  std::array<Slot, kVariants> slots_;
};

}  // namespace engine::gl
