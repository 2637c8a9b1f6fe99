#include "engine/core/host.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/prefetch.h"
#include "engine/core/scene.h"
#include "engine/core/teardown.h"
#include "engine/platform/check.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"

namespace engine {
namespace {
Host* currentHost = nullptr;
}

Host::Host(std::unique_ptr<SettingsStore> settings, uint64_t seed)
    : random_(seed), settings_(settings ? std::move(settings) : std::make_unique<MemorySettingsStore>()) {
  ENGINE_ASSERT(!currentHost, "only one host at a time");
  currentHost = this;
  RoutineScheduler::SetCurrent(&routines_);
  SetGameRandom(&random_);
  scenes_ = MakeSceneRegistry(*this);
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
  ENGINE_ASSERT(currentHost, "there is no host");
  return *currentHost;
}
Host* Host::CurrentOrNull() { return currentHost; }

// ---- lifecycle ----

bool Host::ShouldRun(const SceneObject& o) const { return !o.IsAsset() && o.ActiveInHierarchy(); }

void Host::Register(Component* c) {
  c->serial_ = nextSerial_++;
  ++componentCount_;
  componentIndex_.Add(c, c->typeNumber_, c->serial_);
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
  c->asleep_ = false;
  enabledIndex_.Add(c, c->typeNumber_, c->serial_);
  if (!c->started_) startQueue_.push_back(c);
  JoinWalks(c);
  c->OnEnable();
}

void Host::RunDisable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->asleep_ = false;  // enabled again, it starts awake
  enabledIndex_.Remove(c->typeNumber_, c->serial_);
  LeaveWalks(c);
  c->OnDisable();
}

// ---- update walks ----

void Host::JoinWalks(Component* c) {
  if (!c->noUpdate_) JoinWalk(updaters_, c);
  if (!c->noLateUpdate_) JoinWalk(lateUpdaters_, c);
}

void Host::LeaveWalks(Component* c, bool asleep) {
  LeaveWalk(updaters_, c, asleep);
  LeaveWalk(lateUpdaters_, c, asleep);
}

// In creation order, as if it had never left: a component enabled during a
// walk is visited in that walk when it comes after the walker.
void Host::JoinWalk(std::vector<WalkEntry>& list, Component* c) {
  auto it = std::lower_bound(list.begin(), list.end(), c->serial_,
                             [](const WalkEntry& e, uint64_t serial) { return e.serial < serial; });
  if (it != list.end() && it->serial == c->serial_) {
    if (!it->component && !it->asleep) --walkHoles_;
    it->component = c;
    it->asleep = false;
    return;
  }
  const auto at = static_cast<size_t>(it - list.begin());
  list.insert(it, {c->serial_, c});
  if (cursor_.list == &list && at <= cursor_.index) ++cursor_.index;
}

void Host::LeaveWalk(std::vector<WalkEntry>& list, const Component* c, bool asleep) {
  auto it = std::lower_bound(list.begin(), list.end(), c->serial_,
                             [](const WalkEntry& e, uint64_t serial) { return e.serial < serial; });
  if (it == list.end() || it->serial != c->serial_) return;
  if (it->component == c) {
    it->component = nullptr;
    it->asleep = asleep;
    if (!asleep) ++walkHoles_;
  } else if (it->asleep && !asleep) {
    it->asleep = false;  // left for good while asleep: an ordinary hole now
    ++walkHoles_;
  }
}

// Holes are skipped cheaply; they are squeezed out once they are many, and
// never during a walk.
void Host::CompactWalks() {
  if (cursor_.list || walkHoles_ * 4 < updaters_.size() + lateUpdaters_.size()) return;
  const auto hole = [](const WalkEntry& e) { return e.component == nullptr && !e.asleep; };
  std::erase_if(updaters_, hole);
  std::erase_if(lateUpdaters_, hole);
  walkHoles_ = 0;
}

// ---- sleeping ----

// The placement of its object is watched: most of what a resting thing's
// update reads, it reads from there.
void Host::Sleep(Component* c) {
  if (c->asleep_ || !c->enableCalled_ || c->destroying_) return;
  c->asleep_ = true;
  LeaveWalks(c, true);
  Transform& placement = c->Object().GetTransform();
  placement.wakesSleepers_ = true;
  // A change marks a subtree only down to parts already marked. With the
  // placement read now, its chain to the root is unmarked, so every later
  // change at or above it reaches it and wakes the sleeper.
  (void)placement.LocalToWorld();
}

// Back where its creation order puts it: woken during a walk, it is visited
// in that walk when it comes after the walker, as if it had never left.
void Host::Wake(Component* c) {
  if (!c->asleep_) return;
  c->asleep_ = false;
  if (c->freed_) return;
  if (c->enableCalled_ && !c->destroying_) JoinWalks(c);
  c->OnWake();
}

void Host::WakeSleepersOf(SceneObject& o) {
  o.GetTransform().wakesSleepers_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) Wake(o.components_[i].get());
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
  if (!scene && scenes_) scene = scenes_->ActiveScene();
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, name, scene)));
  objects_.back()->serial_ = nextSerial_++;
  return objects_.back().get();
}

void Host::MarkDestroying(SceneObject& o) {
  o.destroying_ = true;
  for (auto& c : o.components_) c->destroying_ = true;
  for (Transform* child : o.GetTransform().Children()) MarkDestroying(child->Object());
}

void Host::Destroy(SceneObject* object) {
  if (!object) return;
  AssertOwned(*object);
  if (object->destroying_) return;
  MarkDestroying(*object);
  destroyQueue_.push_back(object);
  HierarchyChanged(*object, HierarchyChange::Destroying);
}

void Host::Destroy(Component* component) {
  if (!component) return;
  AssertOwned(component->Object());
  if (component->destroying_) return;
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

// Another host's object lives in another world: freeing it here would leave
// that host's lists pointing at nothing.
void Host::AssertOwned(const SceneObject& object) const {
  ENGINE_ASSERT(object.host_ == this, "an object can only be destroyed by the host that made it");
}

void Host::DestroyTrees(const std::vector<SceneObject*>& roots) {
  for (SceneObject* root : roots) AssertOwned(*root);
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
  for (SceneObject* o : doomed) {
    o->freed_ = true;
    for (auto& c : o->components_) {
      c->freed_ = true;
      componentIndex_.Remove(c->typeNumber_, c->serial_);
      enabledIndex_.Remove(c->typeNumber_, c->serial_);  // in case a hook enabled it again
      LeaveWalks(c.get());                               // already out unless a hook enabled it again
      --componentCount_;
    }
  }
  for (Component*& c : startQueue_)
    if (c && c->freed_) c = nullptr;
  std::erase_if(destroyQueue_, [](SceneObject* o) { return o->freed_; });
  FreeObjects(doomed);
}

// Found by creation order, not by a look at every object of the world, so a
// small destruction in a large world stays cheap and unloading a scene linear.
void Host::FreeObjects(const std::vector<SceneObject*>& doomed) {
  const auto before = [](const std::unique_ptr<SceneObject>& o, uint64_t serial) { return o->serial_ < serial; };
  std::vector<size_t> places;  // all found before any is freed: the search reads the objects
  places.reserve(doomed.size());
  for (SceneObject* o : doomed) {
    auto it = std::lower_bound(objects_.begin(), objects_.end(), o->serial_, before);
    if (it != objects_.end() && it->get() == o) places.push_back(static_cast<size_t>(it - objects_.begin()));
  }
  std::sort(places.begin(), places.end());  // freed in creation order, as before
  for (size_t place : places) objects_[place].reset();
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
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
      LeaveWalks(c);
      componentIndex_.Remove(c->typeNumber_, c->serial_);
      enabledIndex_.Remove(c->typeNumber_, c->serial_);
      std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
      --componentCount_;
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
  CompactWalks();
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
  std::vector<WalkEntry>& list = late ? lateUpdaters_ : updaters_;
  // Components created during the walk wait for the next frame.
  const uint64_t end = nextSerial_;
  cursor_.list = &list;
  size_t& i = cursor_.index;
  for (i = 0; i < list.size(); ++i) {
    // Holes (the asleep, the disabled) are passed in a tight run: in a world
    // at rest most entries are holes.
    size_t next = i;
    while (next < list.size() && !list[next].component) ++next;
    i = next;
    if (i == list.size() || list[i].serial >= end) break;
    if (i + 8 < list.size()) Prefetch(list[i + 8].component);
    if (i + 4 < list.size() && list[i + 4].component) Prefetch(&list[i + 4].component->Object().GetTransform());
    Component* c = list[i].component;
    if (!c || !c->started_ || !c->enableCalled_ || c->destroying_) continue;
    if (late) {
      c->OnLateUpdate();
      if (!c->noLateUpdate_) continue;
    } else {
      c->OnUpdate();
      if (!c->noUpdate_) continue;
    }
    // The hook is the base one: this component never comes back to this walk.
    if (list[i].component == c) {
      list[i].component = nullptr;
      ++walkHoles_;
    }
  }
  cursor_.list = nullptr;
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
  if (scenes_) scenes_->ProcessPending();
  input_.BeginFrame();
  EachSystem([this](HostSystem& s) { s.OnInput(*this); });
  StartPending();
  FixedSteps();
  UpdateAll(false);
  routines_.Tick();
  EachSystem([this](HostSystem& s) { s.OnAfterRoutines(*this); });
  EachSystem([this](HostSystem& s) { s.OnAnimate(*this); });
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
