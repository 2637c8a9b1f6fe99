#pragma once
#include <string>
#include <vector>

namespace engine {

class Host;
class SceneObject;

// A loaded scene: the objects created from one scene file (or built in code).
// Prefab templates live in the asset scene, which is never loaded and never runs.
class Scene {
 public:
  Scene(Host& host, std::string name, int buildIndex, bool isAsset = false)
      : host_(host), name_(std::move(name)), buildIndex_(buildIndex), isAsset_(isAsset) {}

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsAsset() const { return isAsset_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<SceneObject*> RootObjects() const;
  int Handle() const { return handle_; }

 private:
  friend class SceneManager;
  Host& host_;
  std::string name_;
  int buildIndex_;
  bool isAsset_;
  bool loaded_ = true;
  int handle_ = 0;
};

}  // namespace engine
