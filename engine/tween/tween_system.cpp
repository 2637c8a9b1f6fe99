#include "engine/tween/tween_system.h"

#include "engine/core/host.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenSystem::TweenSystem() {
  active_.reserve(256);
  dead_.reserve(64);
}

TweenSystem::~TweenSystem() {
  // The host is going: nothing runs any more, but captured state is let go.
  for (auto& tween : active_) {
    tween->KillQuietly();
    if (!tween->InSequence()) tween->ReleaseFunctions();
  }
}

void TweenSystem::OnAfterRoutines(Host& host) {
  const Clock& clock = host.GetClock();
  Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
  // Tweens that callbacks make land past `count` and wait for the next phase.
  // Indexing survives the list growing, and each tween is owned throughout.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) active_[i]->Advance(scaledDelta, unscaledDelta);
  DropDead();
}

void TweenSystem::DropDead() {
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenCore& tween = *active_[i];
    if (tween.InSequence()) continue;  // its sequence holds it now
    if (!tween.IsActive()) {
      dead_.push_back(std::move(active_[i]));
    } else {
      if (kept != i) active_[kept] = std::move(active_[i]);
      ++kept;
    }
  }
  active_.resize(kept);
  // Released after the list is whole again: what the callbacks held may run
  // code on its way out.
  for (auto& tween : dead_) tween->ReleaseFunctions();
  dead_.clear();
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) active_.push_back(std::move(tween));
}

template <class Match>
int TweenSystem::KillMatching(const Match& match, bool complete) {
  int count = 0;
  // Over the size at the start, each tween held: the kills' callbacks may add tweens.
  const size_t size = active_.size();
  for (size_t i = 0; i < size; ++i) {
    std::shared_ptr<TweenCore> tween = active_[i];
    if (!tween->IsActive() || tween->InSequence()) continue;
    if (match(*tween)) {
      tween->Kill(complete);
      ++count;
    }
  }
  return count;
}

int TweenSystem::KillTweensOf(EntityId target, bool complete) {
  if (target.IsNull()) return 0;
  int inside = 0;
  const int direct = KillMatching(
      [&](TweenCore& tween) {
        if (tween.Target() == target) return true;
        inside += tween.KillChildrenOf(target, complete);
        return false;
      },
      complete);
  return direct + inside;
}

int TweenSystem::KillTweensWithId(const std::string& id, bool complete) {
  return KillMatching([&](const TweenCore& tween) { return tween.Id() == id; }, complete);
}

void TweenSystem::KillAll(bool complete) {
  KillMatching([](const TweenCore&) { return true; }, complete);
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (const auto& tween : active_)
    if (tween->IsActive() && !tween->InSequence()) ++count;
  return count;
}

// ---- free forms ----

TweenSystem& Tweens() {
  Host& host = Host::Current();
  if (auto* system = host.GetSystem<TweenSystem>()) return *system;
  return host.AddSystem<TweenSystem>();
}

namespace {
TweenSystem* CurrentTweens() {
  Host* host = Host::CurrentOrNull();
  return host ? host->GetSystem<TweenSystem>() : nullptr;
}
}  // namespace

int KillTweensOf(const Entity* target, bool complete) {
  TweenSystem* system = CurrentTweens();
  return system && target ? system->KillTweensOf(target->Id(), complete) : 0;
}

int KillTweensOf(const Transform& target, bool complete) { return KillTweensOf(&target.Object(), complete); }

int CompleteTweensOf(const Entity* target) { return KillTweensOf(target, true); }

int CompleteTweensOf(const Transform& target) { return KillTweensOf(&target.Object(), true); }

int KillTweensWithId(const std::string& id, bool complete) {
  TweenSystem* system = CurrentTweens();
  return system ? system->KillTweensWithId(id, complete) : 0;
}

}  // namespace engine
