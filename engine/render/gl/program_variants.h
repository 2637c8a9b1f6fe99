#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_program.h"

namespace engine::gl {

// The variants of one program, numbered 0..count-1, each compiled the first
// time a frame needs it: a frame draws with only a handful of them.
class ProgramVariants {
 public:
  using Sources = std::function<void(int variant, std::string& vertex, std::string& fragment)>;
  ProgramVariants(std::string name, int count, Sources sources);

  // Compiles a variant now, so a driver that cannot build the source says so
  // at start rather than mid-game; false with the reason in `error`.
  bool Build(int variant, std::string& error);

  // The variant's program, or null (logged once) if it does not build.
  // `fresh` is true the first time it is handed out in frame `frame`, when
  // its per-frame uniforms still have to be set.
  Program* Get(int variant, uint64_t frame, bool& fresh);

 private:
  struct Slot {
    std::unique_ptr<Program> program;
    bool failed = false;
    uint64_t frame = ~0ull;  // the frame its uniforms were last set for
  };

  std::string name_;
  Sources sources_;
  std::vector<Slot> slots_;
};

}  // namespace engine::gl
