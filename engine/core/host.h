#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/host_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_registry.h"
#include "engine/platform/check.h"
#include "engine/platform/input.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/routines/scheduler.h"
#include "engine/time/clock.h"

namespace engine {

class Scene;
class SceneManager;

// The host: owns the objects of all scenes, the clock, routines, systems and
// the platform services, and runs the frame. One host is current at a time.
class Host {
 public:
  explicit Host(std::unique_ptr<SettingsStore> settings = nullptr, uint64_t seed = 0);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Current();
  static Host* CurrentOrNull();

  // ---- frame ----
  // One frame with this much real time passed.
  void Step(float unscaledDelta);
  void StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
  }
  // Runs `seconds` of game at a fixed frame time.
  void RunFor(double seconds, float unscaledDelta);

  Clock& GetClock() { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  Random& GetRandom() { return random_; }
  Input& GetInput() { return input_; }
  SettingsStore& Settings() { return *settings_; }
  // The scene layer sits above this one: its manager's type is complete only
  // where it is used, hence the template.
  template <class Manager = SceneManager>
  Manager& Scenes() {
    ENGINE_ASSERT(scenes_, "no scene layer is linked into this program");
    return static_cast<Manager&>(*scenes_);
  }

  // ---- objects ----
  // In the active scene unless one is given.
  SceneObject* CreateObject(const std::string& name, Scene* scene = nullptr);
  // Deferred to the end of the frame; the target still answers until then.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Frees at once, with the usual hooks. For teardown and scene unloading.
  void DestroyImmediate(SceneObject* object);
  // Many trees at once, in one pass over the host's lists. None may be inside another.
  void DestroyTrees(const std::vector<SceneObject*>& roots);

  // While held, new components get no hooks; ActivateCreated() runs them,
  // object by object, so that a whole scene exists before any OnCreate.
  // Batches nest; the outermost one runs the hooks of everything added.
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(Host& host);
    ~LifecycleBatch();
    void Add(SceneObject* object) { host_.batchObjects_.emplace_back(object); }

   private:
    Host& host_;
  };

  // ---- search (loaded scenes only; prefab templates never match) ----
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Only the enabled ones (their OnEnable has run and no OnDisable since),
  // read from a list of those alone: for per-frame searches in a world whose
  // pools hold thousands of inactive copies.
  template <class T>
  std::vector<T*> FindEnabledOfType() const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
  SceneObject* FindObject(const std::string& name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // ---- systems ----
  template <class T, class... A>
  T& AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  size_t ComponentCount() const { return componentCount_; }

  // True the first time `key` is asked for in this host's life (see warn_once.h).
  bool FirstTime(const std::string& key) { return toldOnce_.insert(key).second; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  // A component in an update walk, keyed by its creation order.
  struct WalkEntry {
    uint64_t serial;
    Component* component;  // null once disabled, freed, asleep or found to have no such hook
    // Asleep, it keeps its place: waking it is then no insertion, and many
    // waking at once (a whole field of things set moving) cost no more than one each.
    bool asleep = false;
  };
  // The walk being run and where it is, so an insertion before the walker
  // does not make it visit a component twice.
  struct WalkCursor {
    const std::vector<WalkEntry>* list = nullptr;
    size_t index = 0;
  };

  void Register(Component* c);
  void HierarchyChanged(SceneObject& o, HierarchyChange change);
  void JoinWalks(Component* c);
  void LeaveWalks(Component* c, bool asleep = false);
  void JoinWalk(std::vector<WalkEntry>& list, Component* c);
  void LeaveWalk(std::vector<WalkEntry>& list, const Component* c, bool asleep);
  void CompactWalks();
  void Sleep(Component* c);
  void Wake(Component* c);
  void WakeSleepersOf(SceneObject& o);
  void FreeObjects(const std::vector<SceneObject*>& doomed);
  void RunCreate(Component* c);
  void RunEnable(Component* c);
  void RunDisable(Component* c);
  void ActivateTree(SceneObject& o);
  void DeactivateTree(SceneObject& o, bool root = true);
  void StartPending();
  void UpdateAll(bool late);
  void FixedSteps();
  void EachSystem(const std::function<void(HostSystem&)>& call);
  void FlushDestroyed();
  void MarkDestroying(SceneObject& o);
  void AssertOwned(const SceneObject& object) const;
  void Teardown(SceneObject& o);
  bool LifecycleSuspended() const { return batchDepth_ > 0; }
  bool ShouldRun(const SceneObject& o) const;

  Clock clock_;
  RoutineScheduler routines_{clock_};
  Random random_;
  Input input_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SceneRegistry> scenes_;
  std::vector<std::unique_ptr<HostSystem>> systems_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  ComponentIndex componentIndex_;  // what the searches by type read
  ComponentIndex enabledIndex_;    // the same, of enabled components only
  size_t componentCount_ = 0;
  uint64_t nextSerial_ = 1;
  // The enabled components whose update (late update) hook does something, in
  // creation order: the frame walks these, not every component of the world,
  // and a disabled one (an object waiting in a pool) leaves the walk.
  std::vector<WalkEntry> updaters_;
  std::vector<WalkEntry> lateUpdaters_;
  size_t walkHoles_ = 0;
  WalkCursor cursor_;
  std::vector<Component*> startQueue_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  double fixedAccumulator_ = 0;
  int batchDepth_ = 0;
  std::vector<Handle<SceneObject>> batchObjects_;
  std::unordered_set<std::string> toldOnce_;
};

namespace host_search {

// Loaded (not a prefab template), not being destroyed, and active unless
// inactive ones are asked for too.
inline bool Findable(const SceneObject& o, bool includeInactive) {
  return !o.IsAsset() && !o.IsDestroying() && (includeInactive || o.ActiveInHierarchy());
}

// A search's hit, kept with what orders it.
template <class T>
struct Found {
  uint64_t object, component;
  T* t;
  bool operator<(const Found& o) const { return object != o.object ? object < o.object : component < o.component; }
};

template <class T>
std::vector<T*> InObjectOrder(std::vector<Found<T>>& found) {
  if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
  std::vector<T*> out;
  out.reserve(found.size());
  for (const Found<T>& f : found) out.push_back(f.t);
  return out;
}

}  // namespace host_search

// The searches answer in the order of the objects (then of their
// components), as a walk over every object would.
template <class T>
T* Host::FindObjectOfType(bool includeInactive) const {
  host_search::Found<T> best{0, 0, nullptr};
  componentIndex_.ForEach<T>([&](Component* c, T* t) {
    const SceneObject* o = c->object_;
    if (!host_search::Findable(*o, includeInactive)) return;
    const host_search::Found<T> hit{o->serial_, c->serial_, t};
    if (!best.t || hit < best) best = hit;
  });
  return best.t;
}

template <class T>
std::vector<T*> Host::FindObjectsOfType(bool includeInactive) const {
  std::vector<host_search::Found<T>> found;
  componentIndex_.ForEach<T>([&](Component* c, T* t) {
    const SceneObject* o = c->object_;
    if (!host_search::Findable(*o, includeInactive)) return;
    found.push_back({o->serial_, c->serial_, t});
  });
  return host_search::InObjectOrder(found);
}

template <class T>
std::vector<T*> Host::FindEnabledOfType() const {
  std::vector<host_search::Found<T>> found;
  enabledIndex_.ForEach<T>([&](Component* c, T* t) {
    // Enabled means active and loaded; a destroyed one is disabled only when freed.
    if (c->destroying_ || c->object_->IsDestroying()) return;
    found.push_back({c->object_->serial_, c->serial_, t});
  });
  return host_search::InObjectOrder(found);
}

}  // namespace engine
