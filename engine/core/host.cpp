#include "engine/core/host.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/teardown.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
Host* currentHost = nullptr;
}

Host::Host(std::unique_ptr<SettingsStore> settings, uint64_t seed)
    : random_(seed), settings_(settings ? std::move(settings) : std::make_unique<MemorySettingsStore>()) {
  assert(!currentHost && "only one host at a time");
  currentHost = this;
  RoutineScheduler::SetCurrent(&routines_);
  SetGameRandom(&random_);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Host::~Host() {
  // Children go with their roots; free roots last-created first.
  while (!objects_.empty()) {
    SceneObject* root = objects_.back().get();
    while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->Object();
    DestroyImmediate(root);
  }
  routines_.StopAll();
  systems_.clear();
  scenes_.reset();
  RunTeardownResets();
  SetGameRandom(nullptr);
  RoutineScheduler::SetCurrent(nullptr);
  currentHost = nullptr;
}

Host& Host::Current() {
  assert(currentHost && "no host");
  return *currentHost;
}
Host* Host::CurrentOrNull() { return currentHost; }

// ---- lifecycle ----

bool Host::ShouldRun(const SceneObject& o) const { return !o.IsAsset() && o.ActiveInHierarchy(); }

void Host::Register(Component* c) {
  live_.push_back(c);
  updaters_.push_back(c);
  lateUpdaters_.push_back(c);
  if (LifecycleSuspended() || !ShouldRun(c->Object())) return;
  RunCreate(c);
  if (c->enabled_ && !c->destroying_) RunEnable(c);
}

// A plain loop: this runs on every activation and component change.
void Host::HierarchyChanged(SceneObject& o, HierarchyChange change) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnHierarchyChanged(*this, o, change);
}

void Host::RunCreate(Component* c) {
  if (c->created_) return;
  c->created_ = true;
  c->OnCreate();
}

void Host::RunEnable(Component* c) {
  if (c->enableCalled_ || c->destroying_) return;
  c->enableCalled_ = true;
  if (!c->started_) startQueue_.push_back(c);
  c->OnEnable();
}

void Host::RunDisable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDisable();
}

void Host::ActivateTree(SceneObject& o) {
  if (!o.activeSelf_ || o.IsAsset()) return;
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroying_) continue;
    RunCreate(c);
    if (c->enabled_ && o.ActiveInHierarchy()) RunEnable(c);
  }
  const auto children = o.GetTransform().Children();
  for (Transform* child : children) ActivateTree(child->Object());
}

void Host::DeactivateTree(SceneObject& o, bool root) {
  if (!root && !o.activeSelf_) return;  // already inactive below here
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    RunDisable(c);
    routines_.StopAllOf(c->Id());
  }
  const auto children = o.GetTransform().Children();
  for (Transform* child : children) DeactivateTree(child->Object(), false);
}

Host::LifecycleBatch::LifecycleBatch(Host& host) : host_(host) { ++host_.batchDepth_; }

Host::LifecycleBatch::~LifecycleBatch() {
  if (--host_.batchDepth_ > 0) return;
  auto objects = std::move(host_.batchObjects_);
  host_.batchObjects_.clear();
  for (const Handle<SceneObject>& handle : objects) {
    SceneObject* o = handle.Get();
    if (!o || !host_.ShouldRun(*o) || o->destroying_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroying_) continue;
      host_.RunCreate(c);
      if (c->enabled_ && host_.ShouldRun(*o)) host_.RunEnable(c);
    }
  }
}

// ---- objects ----

SceneObject* Host::CreateObject(const std::string& name, Scene* scene) {
  if (!scene) scene = scenes_->ActiveScene();
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, name, scene)));
  return objects_.back().get();
}

void Host::MarkDestroying(SceneObject& o) {
  o.destroying_ = true;
  for (auto& c : o.components_) c->destroying_ = true;
  for (Transform* child : o.GetTransform().Children()) MarkDestroying(child->Object());
}

void Host::Destroy(SceneObject* object) {
  if (!object || object->destroying_) return;
  MarkDestroying(*object);
  destroyQueue_.push_back(object);
  HierarchyChanged(*object, HierarchyChange::Destroying);
}

void Host::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  componentDestroyQueue_.push_back(component);
  HierarchyChanged(component->Object(), HierarchyChange::Components);
}

void Host::Teardown(SceneObject& o) {
  for (auto& c : o.components_) {
    RunDisable(c.get());
    routines_.StopAllOf(c->Id());
  }
  for (auto& c : o.components_) {
    if (c->created_) c->OnDestroy();
    routines_.StopAllOf(c->Id());
  }
  const auto children = o.GetTransform().Children();
  for (Transform* child : children) Teardown(child->Object());
  EachSystem([this, &o](HostSystem& s) { s.OnObjectDestroyed(*this, o); });
}

void Host::DestroyImmediate(SceneObject* object) {
  if (object) DestroyTrees({object});
}

void Host::DestroyTrees(const std::vector<SceneObject*>& roots) {
  for (SceneObject* root : roots) {
    MarkDestroying(*root);
    Teardown(*root);
    root->GetTransform().DetachFromParent();
  }
  // Collect the subtrees, then free them.
  std::vector<SceneObject*> doomed;
  std::vector<SceneObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    doomed.push_back(o);
    for (Transform* c : o->GetTransform().Children()) stack.push_back(&c->Object());
  }
  // One pass over each list with a flag test, so unloading a large scene
  // stays linear and a small destruction in a large world stays cheap.
  for (SceneObject* o : doomed) {
    o->freed_ = true;
    for (auto& c : o->components_) c->freed_ = true;
  }
  const auto clear = [](Component*& c) {
    if (c && c->freed_) c = nullptr;
  };
  std::for_each(live_.begin(), live_.end(), clear);
  std::for_each(updaters_.begin(), updaters_.end(), clear);
  std::for_each(lateUpdaters_.begin(), lateUpdaters_.end(), clear);
  std::for_each(startQueue_.begin(), startQueue_.end(), clear);
  liveHasHoles_ = true;
  std::erase_if(destroyQueue_, [](SceneObject* o) { return o->freed_; });
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->freed_; });
}

void Host::FlushDestroyed() {
  // Hooks run here may destroy more; keep going until nothing is queued.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      SceneObject& o = c->Object();
      if (o.destroying_) continue;  // goes with its object
      RunDisable(c);
      if (c->created_) c->OnDestroy();
      routines_.StopAllOf(c->Id());
      for (auto* list : {&live_, &updaters_, &lateUpdaters_, &startQueue_}) {
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
      }
      liveHasHoles_ = true;
      HierarchyChanged(o, HierarchyChange::Components);
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // A child queued with its parent is freed with the parent.
    const std::unordered_set<const SceneObject*> queued(objects.begin(), objects.end());
    std::vector<SceneObject*> roots;
    for (SceneObject* o : objects) {
      bool parentQueued = false;
      for (Transform* p = o->GetTransform().Parent(); p && !parentQueued; p = p->Parent())
        parentQueued = queued.count(&p->Object()) > 0;
      if (!parentQueued) roots.push_back(o);
    }
    DestroyTrees(roots);
  }
  if (liveHasHoles_) {
    std::erase(live_, nullptr);
    std::erase(updaters_, nullptr);
    std::erase(lateUpdaters_, nullptr);
    liveHasHoles_ = false;
  }
}

// ---- frame ----

void Host::StartPending() {
  if (startQueue_.empty()) return;
  auto pending = std::move(startQueue_);
  startQueue_.clear();
  for (Component* c : pending) {
    if (!c || c->started_) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
    c->started_ = true;
    c->OnStart();
  }
}

void Host::UpdateAll(bool late) {
  std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
  // Components created during the walk wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enableCalled_ || c->destroying_) continue;
    if (late) {
      c->OnLateUpdate();
      if (c->noLateUpdate_) list[i] = nullptr;
    } else {
      c->OnUpdate();
      if (c->noUpdate_) list[i] = nullptr;
    }
    if (!list[i]) liveHasHoles_ = true;
  }
}

void Host::FixedSteps() {
  const float fixed = clock_.FixedDeltaTime();
  fixedAccumulator_ += clock_.DeltaTime();
  // Bounded so that a long frame does not spiral.
  int steps = 0;
  while (fixedAccumulator_ >= fixed && steps < 8) {
    fixedAccumulator_ -= fixed;
    ++steps;
    EachSystem([this, fixed](HostSystem& s) { s.OnFixedStep(*this, fixed); });
  }
  if (steps == 8) fixedAccumulator_ = 0;
}

// By index: a hook may add a system (tweens and particles are added on first use).
void Host::EachSystem(const std::function<void(HostSystem&)>& call) {
  for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

void Host::Step(float unscaledDelta) {
  clock_.Advance(unscaledDelta);
  scenes_->ProcessPending();
  input_.BeginFrame();
  EachSystem([this](HostSystem& s) { s.OnInput(*this); });
  StartPending();
  FixedSteps();
  UpdateAll(false);
  routines_.Tick();
  EachSystem([this](HostSystem& s) { s.OnAfterRoutines(*this); });
  UpdateAll(true);
  EachSystem([this](HostSystem& s) { s.OnRender(*this); });
  FlushDestroyed();
}

void Host::RunFor(double seconds, float unscaledDelta) {
  const double end = clock_.UnscaledTime() + seconds;
  while (clock_.UnscaledTime() + 1e-9 < end) Step(unscaledDelta);
}

// ---- search ----

SceneObject* Host::FindWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (!o->IsAsset() && !o->destroying_ && o->ActiveInHierarchy() && o->Tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Host::FindObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->IsAsset() && !o->destroying_ && o->ActiveInHierarchy() && o->Tag() == tag) out.push_back(o.get());
  return out;
}

SceneObject* Host::FindObject(const std::string& name) const {
  for (const auto& o : objects_)
    if (!o->IsAsset() && !o->destroying_ && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

}  // namespace engine
