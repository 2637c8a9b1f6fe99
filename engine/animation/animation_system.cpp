/*
 * Advances the registered animators each frame and loads the clips and state machines they ask
 * for. Each animator remembers its slot in one flat list, so removal needs no search. Loaded files
 * and failures are both kept by path, so repeated requests skip the disk.
 */
#include "engine/animation/animation_system.h"

#include <fstream>
#include <iterator>

#include "engine/animation/animator.h"
#include "engine/core/host.h"
#include "engine/data/json_reader.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Reads a content file into `into`; false with the reason in `error`.
template <class T>
bool ReadContentFile(const std::string& path, T& into, std::string& error) {
  Host* host = Host::CurrentOrNull();
  std::filesystem::path file(path);
  // Without a current host a relative path is left as it is and resolves against the working
  // directory.
  if (host && !file.is_absolute()) file = host->Scenes().ContentRoot() / file;
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot open " + file.string(), false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return FromJson(text, into, &error);
}

}  // namespace

void AnimationSystem::OnAnimate(Host& host) { Update(host.GetClock().DeltaTime()); }

void AnimationSystem::Update(float deltaTime) {
  // Animators enabled by an event handler wait for the next phase.
  const size_t count = animators_.size();
  walking_ = true;
  // Indexed because a handler that adds an animator can reallocate the list, which would
  // invalidate iterators. One removed during the walk reads as null and is skipped.
  for (size_t i = 0; i < count; ++i)
    if (Animator* animator = animators_[i]) animator->Animate(deltaTime);
  walking_ = false;
  if (holes_ > 0) Compact();
}

void AnimationSystem::Add(Animator* animator) {
  animator->systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  const int slot = animator->systemSlot_;
  // The slot must still hold this very animator, so a second removal does nothing.
  if (slot < 0 || slot >= static_cast<int>(animators_.size()) || animators_[slot] != animator) return;
  animators_[slot] = nullptr;
  animator->systemSlot_ = -1;
  ++holes_;
  // Closing holes during a walk would shift later animators down and make the loop skip some, so
  // Update does it afterwards.
  if (!walking_) Compact();
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and C's slot changes
// from 2 to 1.
void AnimationSystem::Compact() {
  size_t kept = 0;
  for (Animator* animator : animators_) {
    if (!animator) continue;
    animator->systemSlot_ = static_cast<int>(kept);
    animators_[kept++] = animator;
  }
  animators_.resize(kept);
  holes_ = 0;
}

const AnimationClip* AnimationSystem::EnsureClip(const std::string& path, std::string& error) {
  if (auto found = clips_.find(path); found != clips_.end()) return found->second.get();
  // A failed path keeps returning null with its first reason, even if the file has been repaired
  // since.
  if (auto failed = clipErrors_.find(path); failed != clipErrors_.end()) return error = failed->second, nullptr;
  auto clip = std::make_unique<AnimationClip>();
  if (!ReadContentFile(path, *clip, error)) return clipErrors_.emplace(path, error), nullptr;
  // The map holds a pointer to the clip, so the returned address stays good while other clips are
  // added.
  return clips_.emplace(path, std::move(clip)).first->second.get();
}

std::shared_ptr<const AnimatorController> AnimationSystem::EnsureController(const std::string& path) {
  auto found = controllers_.find(path);
  if (found != controllers_.end()) return found->second;
  ControllerFile file;
  std::string error;
  std::shared_ptr<const AnimatorController> built;
  if (ReadContentFile(path, file, error))
    built = BuildController(path, file,
                            [this](const std::string& clip, std::string& why) { return EnsureClip(clip, why); });
  else
    Log::Warning("ANIM: cannot read state machine '" + path + "': " + error);
  // Null is stored too, so an unreadable file is warned about once and later requests get null
  // quietly.
  controllers_.emplace(path, built);
  return built;
}

AnimationSystem& EnsureAnimations() {
  Host& host = Host::Current();
  if (auto* system = host.GetSystem<AnimationSystem>()) return *system;
  return host.AddSystem<AnimationSystem>();
}

}  // namespace engine
