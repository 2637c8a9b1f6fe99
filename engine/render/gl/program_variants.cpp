/*
 * Compiles numbered variants of one program on demand and keeps each outcome in its slot. Build
 * may be called ahead of time; Get calls it for a slot that has neither a program nor a recorded
 * failure, then reports through `fresh` whether the frame number has changed since the slot's last
 * use.
 */
#include "engine/render/gl/program_variants.h"

#include "engine/platform/log.h"

namespace engine::gl {

ProgramVariants::ProgramVariants(std::string name, int count, Sources sources)
    : name_(std::move(name)), sources_(std::move(sources)), slots_(static_cast<size_t>(count)) {}

bool ProgramVariants::Build(int variant, std::string& error) {
  if (variant < 0 || static_cast<size_t>(variant) >= slots_.size()) {
    error = "RENDER: no variant " + std::to_string(variant) + " of the " + name_ + " program";
    return false;
  }
  Slot& slot = slots_[static_cast<size_t>(variant)];
  if (slot.program) return true;
  std::string vertex, fragment;
  sources_(variant, vertex, fragment);
  auto program = std::make_unique<Program>();
  if (!program->Build(name_.c_str(), vertex.c_str(), fragment.c_str(), error)) {
    // Get checks this flag and does not compile the variant again; a direct Build call still
    // retries.
    slot.failed = true;
    return false;
  }
  slot.program = std::move(program);
  return true;
}

Program* ProgramVariants::Get(int variant, uint64_t frame, bool& fresh) {
  fresh = false;
  if (variant < 0 || static_cast<size_t>(variant) >= slots_.size()) return nullptr;
  Slot& slot = slots_[static_cast<size_t>(variant)];
  if (!slot.program) {
    if (slot.failed) return nullptr;
    std::string error;
    if (!Build(variant, error)) {
      Log::Error(error + "; what needs it is not drawn");
      return nullptr;
    }
  }
  // A slot's frame starts at ~0, so a program built early is still fresh at its first Get.
  fresh = slot.frame != frame;
  slot.frame = frame;
  return slot.program.get();
}

}  // namespace engine::gl
