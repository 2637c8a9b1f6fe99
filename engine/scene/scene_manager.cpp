/*
 * Keeps the build list, owns the loaded scenes and caches prefab templates. LoadScene turns a
 * build index into a scene, through a builder function or through a file and SceneBuilder; the
 * asynchronous calls only queue a request, which ProcessPending later runs through the same
 * LoadScene and UnloadScene. Prefabs pass through two caches, the parsed file and the built
 * template, and a chain of paths guards the build against cycles. Failed loads leave their message
 * in lastError_.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/host.h"
#include "engine/data/json_reader.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_file.h"

namespace engine {

// Both scenes stay out of loaded_, so SceneAt, FindScene and UnloadScene do not reach them.
SceneManager::SceneManager(Host& host)
    : host_(host),
      assets_(std::make_unique<Scene>(host, "Assets", -1, true)),
      persistent_(std::make_unique<Scene>(host, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

// ---- build list ----

namespace {
struct BuildListFile {
  // Optional, to tell a missing key from an empty list: {"scenes": []} is accepted, {} is refused.
  std::optional<std::vector<std::string>> scenes;

  template <class V>
  void Reflect(V& v) {
    v("scenes", scenes);
  }
};

bool ReadWholeFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

// The present build list is replaced only after the file was read in full; on failure it stays as
// it was.
bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
  std::string text;
  BuildListFile list;
  std::string error;
  if (!ReadWholeFile(file, text))
    error = "cannot open the file";
  else if (!FromJson(text, list, &error))
    error = "expected {\"scenes\": [\"path\", ...]}: " + error;
  else if (!list.scenes)
    error = "expected {\"scenes\": [\"path\", ...]}";
  if (!error.empty()) {
    lastError_ = file.string() + ": " + error;
    Log::Error("SCENE: cannot read the build list " + lastError_);
    return false;
  }
  SetBuildList(std::move(*list.scenes));
  return true;
}

// Replaces every entry, those from SetBuildScene included. The stem is taken twice to drop a
// double extension: "scenes/main.scene.json" gives "main".
void SceneManager::SetBuildList(std::vector<std::string> paths) {
  build_.clear();
  for (auto& p : paths) build_.push_back({p, std::filesystem::path(p).stem().stem().string(), nullptr});
}

void SceneManager::SetBuildScene(int buildIndex, std::string name, SceneFactory builder) {
  if (buildIndex < 0) return;
  // Index 3 on an empty list makes four entries; the three before it have neither path nor builder
  // until they are set.
  if (static_cast<int>(build_.size()) <= buildIndex) build_.resize(buildIndex + 1);
  build_[buildIndex] = {"", std::move(name), std::move(builder)};
}

// Empty for an index out of range and also for a scene built by code.
std::string SceneManager::BuildPath(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= BuildCount()) return {};
  return build_[buildIndex].path;
}

std::filesystem::path SceneManager::Resolve(const std::string& path) const {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : contentRoot_ / p;
}

// ---- loaded scenes ----

Scene* SceneManager::SceneAt(int position) const {
  if (position < 0 || position >= SceneCount()) return nullptr;
  return loaded_[position].get();
}

// Const, yet it may add a scene. AddLoaded makes that scene active, so the next call returns the
// same one.
Scene* SceneManager::ActiveScene() const {
  if (active_) return active_;
  if (loaded_.empty()) {
    // Objects made before any scene exists go to an untitled one.
    auto* self = const_cast<SceneManager*>(this);
    return self->CreateScene("Untitled");
  }
  return loaded_.front().get();
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && !scene->IsAsset()) active_ = scene;
}

// When several loaded scenes share a name, the one loaded first is returned.
Scene* SceneManager::FindScene(const std::string& name) const {
  for (const auto& s : loaded_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

// Scenes are held by unique_ptr, so the raw pointers in active_ and pending_ stay good when the
// vector grows. Handles count up from 1 and are not reused after an unload.
Scene* SceneManager::AddLoaded(std::string name, int buildIndex) {
  loaded_.push_back(std::make_unique<Scene>(host_, std::move(name), buildIndex));
  loaded_.back()->handle_ = nextHandle_++;
  if (!active_) active_ = loaded_.back().get();
  return loaded_.back().get();
}

Scene* SceneManager::CreateScene(const std::string& name) { return AddLoaded(name, -1); }

Scene* SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildCount()) {
    lastError_ = "no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                 std::to_string(BuildCount()) + ")";
    Log::Error("SCENE: " + lastError_);
    return nullptr;
  }
  const BuildEntry& entry = build_[buildIndex];
  if (entry.builder) {
    Scene* scene = AddLoaded(entry.name, buildIndex);
    // The hooks of the objects added here run when the batch closes, on return, after the builder
    // has finished the whole scene.
    Host::LifecycleBatch batch(host_);
    entry.builder(host_, *scene);
    for (SceneObject* o : scene->RootObjects()) batch.Add(o);
    return scene;
  }
  SceneFile file;
  std::string error;
  // Read before AddLoaded, so an unreadable file leaves no scene behind.
  if (!ReadSceneFile(Resolve(entry.path), file, &error)) {
    lastError_ = error;
    Log::Error("SCENE: cannot load scene " + std::to_string(buildIndex) + ": " + error);
    return nullptr;
  }
  Scene* scene = AddLoaded(file.name.empty() ? entry.name : file.name, buildIndex);
  SceneBuilder builder(host_, *scene);
  builder.RunBuildChecks();
  if (!builder.Build(file.objects, nullptr, &error)) {
    lastError_ = entry.path + ": " + error;
    Log::Error("SCENE: cannot load scene " + lastError_);
    // The scene had to be in the list before the build and may have become the active one;
    // UnloadScene undoes both.
    UnloadScene(scene);
    return nullptr;
  }
  return scene;
}

// A null or unknown pointer is not found in loaded_ and is ignored.
void SceneManager::UnloadScene(Scene* scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
  if (it == loaded_.end()) return;
  scene->loaded_ = false;
  host_.DestroyTrees(scene->RootObjects());
  // Objects moved into this scene while the first ones went go too.
  host_.DestroyTrees(scene->RootObjects());
  // Holds the scene until the function returns, so active_ is moved off it before it is freed.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

// The index is checked only when the request runs, in LoadScene.
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({true, buildIndex, nullptr, op, host_.GetClock().FrameCount()});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({false, -1, scene, op, host_.GetClock().FrameCount()});
  return op;
}

void SceneManager::ProcessPending() {
  const int64_t frame = host_.GetClock().FrameCount();
  // Only what was asked for in an earlier frame; keep the order asked.
  std::vector<Pending> due;
  // A request made in frame 10 is left alone while the count is 10 and runs once it is 11.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [frame](const Pending& p) { return p.askedFrame < frame; });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(split));
  // Taken off the queue before any of them runs: loading and unloading can run code that queues
  // new requests, which would otherwise change the vector being walked.
  pending_.erase(pending_.begin(), split);
  for (Pending& p : due) {
    if (p.load) {
      LoadScene(p.buildIndex);
    } else {
      UnloadScene(p.scene);
    }
    // Finished also when the load failed; the operation itself is not told of the failure here.
    p.op->Finish();
  }
}

// ---- prefabs ----

SceneObject* SceneManager::LoadPrefab(const std::string& path) {
  std::string error;
  SceneObject* templ = LoadPrefab(path, &error);
  if (!templ) Log::Error("SCENE: cannot load prefab " + error);
  return templ;
}

SceneObject* SceneManager::LoadPrefab(const std::string& path, std::string* error) {
  auto it = prefabs_.find(path);
  if (it != prefabs_.end()) {
    // If the handle no longer yields an object, the template is built again from the kept
    // description.
    if (SceneObject* o = it->second.Get()) return o;
  }
  const ObjectDescription* root = PrefabRoot(path, error);
  if (!root) return nullptr;
  std::vector<SceneObject*> roots;
  std::string problem;
  SceneBuilder builder(host_, *assets_);
  builder.RunBuildChecks();
  if (!EnterPrefab(path, error)) return nullptr;
  const bool built = builder.Build({root, 1}, nullptr, &problem, &roots);
  // Left before the result is looked at, so a failed build does not stay on the chain.
  LeavePrefab();
  if (!built) return PrefabFailed(error, path + ": " + problem);
  prefabs_[path] = roots.front();
  return roots.front();
}

// Keyed by the path as written. The map does not move its entries, so the returned pointer stays
// good as more files are added. Failures are not kept, and the next call reads the file again.
const ObjectDescription* SceneManager::PrefabRoot(const std::string& path, std::string* error) {
  auto it = prefabFiles_.find(path);
  if (it != prefabFiles_.end()) return &it->second.objects.front();
  SceneFile file;
  std::string problem;
  if (!ReadSceneFile(Resolve(path), file, &problem)) return PrefabFailed(error, problem), nullptr;
  if (file.objects.size() != 1)
    return PrefabFailed(error, path + ": a prefab must hold exactly one root object"), nullptr;
  return &prefabFiles_.emplace(path, std::move(file)).first->second.objects.front();
}

// With "a" and "b" on the chain, entering "a" again reports "a -> b -> a". After false nothing was
// pushed, so LeavePrefab must not be called.
bool SceneManager::EnterPrefab(const std::string& path, std::string* error) {
  // A prefab that holds itself, directly or further down, would never end.
  if (std::find(prefabsLoading_.begin(), prefabsLoading_.end(), path) != prefabsLoading_.end()) {
    std::string cycle;
    for (const std::string& p : prefabsLoading_) cycle += p + " -> ";
    PrefabFailed(error, path + ": the prefab holds itself (" + cycle + path + ")");
    return false;
  }
  prefabsLoading_.push_back(path);
  return true;
}

// Drops the innermost path; call it exactly once for each EnterPrefab that returned true.
void SceneManager::LeavePrefab() { prefabsLoading_.pop_back(); }

// Returns null so that callers can report and return in one statement.
SceneObject* SceneManager::PrefabFailed(std::string* error, const std::string& problem) {
  lastError_ = problem;
  if (error) *error = problem;
  return nullptr;
}

}  // namespace engine
