#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_registry.h"
#include "engine/routines/async_operation.h"
#include "engine/scene/scene_file.h"

namespace engine {

class Host;
class SceneObject;

// The build list and the loaded scenes. Position 0 of the loaded list is the
// first scene loaded (the main scene); loading is additive. Asynchronous loads
// and unloads take effect at the start of a later frame, in the order asked.
class SceneManager : public SceneRegistry {
 public:
  // A scene built by code instead of read from a file (tests, tools).
  using SceneFactory = std::function<void(Host&, Scene&)>;

  explicit SceneManager(Host& host);
  ~SceneManager() override;

  // ---- build list ----
  void SetContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
  const std::filesystem::path& ContentRoot() const { return contentRoot_; }
  // Reads a build list file: {"scenes": ["scenes/main.json", ...]}. False (and a log line) when unreadable.
  bool LoadBuildList(const std::filesystem::path& file);
  void SetBuildList(std::vector<std::string> scenePaths);
  void SetBuildScene(int buildIndex, std::string name, SceneFactory builder);
  int BuildCount() const { return static_cast<int>(build_.size()); }
  std::string BuildPath(int buildIndex) const;

  // ---- loaded scenes ----
  int SceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* SceneAt(int position) const;
  Scene* ActiveScene() const override;
  void SetActiveScene(Scene* scene);
  Scene* FindScene(const std::string& name) const;
  // An empty scene added to the loaded list now.
  Scene* CreateScene(const std::string& name);

  // Loads at once; null (and a log line) when the scene cannot be read.
  Scene* LoadScene(int buildIndex);
  AsyncOperationPtr LoadSceneAsync(int buildIndex);
  AsyncOperationPtr UnloadSceneAsync(Scene* scene);
  void UnloadScene(Scene* scene);

  // ---- prefabs ----
  // The template object of a prefab file, loaded once into the asset scene.
  SceneObject* LoadPrefab(const std::string& path);
  // The same without a log line: on failure `error` says why (a prefab that
  // holds itself included), for callers that report it their own way.
  SceneObject* LoadPrefab(const std::string& path, std::string* error);
  // The root description of a prefab file, read once and kept; instances in
  // scene files are built straight from it. Null, with `error`, when unreadable.
  const ObjectDescription* PrefabRoot(const std::string& path, std::string* error);
  // The chain of prefabs being built, to refuse one that holds itself: false
  // (with the chain in `error`) when `path` is already on it.
  bool EnterPrefab(const std::string& path, std::string* error);
  void LeavePrefab();
  Scene* AssetScene() const { return assets_.get(); }
  // Objects here survive every scene unload; not counted among the loaded scenes.
  Scene* PersistentScene() const { return persistent_.get(); }

  // Called by the host at the start of each frame.
  void ProcessPending() override;
  // The error of the last failed load, for the program's message.
  const std::string& LastError() const { return lastError_; }

 private:
  struct BuildEntry {
    std::string path;
    std::string name;
    SceneFactory builder;
  };
  struct Pending {
    bool load;
    int buildIndex;
    Scene* scene;
    AsyncOperationPtr op;
    int64_t askedFrame;
  };
  Scene* AddLoaded(std::string name, int buildIndex);
  std::filesystem::path Resolve(const std::string& path) const;
  SceneObject* PrefabFailed(std::string* error, const std::string& problem);

  Host& host_;
  std::filesystem::path contentRoot_ = ".";
  std::vector<BuildEntry> build_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> assets_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  std::map<std::string, Handle<SceneObject>> prefabs_;
  std::map<std::string, SceneFile> prefabFiles_;
  std::vector<std::string> prefabsLoading_;  // the chain being built, to catch cycles
  std::string lastError_;
  int nextHandle_ = 1;
};

}  // namespace engine
