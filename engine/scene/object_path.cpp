/*
 * Walks a path of child names one level at a time. OnlyChildNamed looks through all children at
 * each level instead of stopping at the first match, since a second one makes the path ambiguous.
 */
#include "engine/scene/object_path.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

SceneObject* OnlyChildNamed(SceneObject& parent, const std::string& name, const std::string& path,
                            std::string& problem) {
  SceneObject* found = nullptr;
  for (const Transform* child : parent.GetTransform().Children()) {
    if (child->Object().Name() != name) continue;
    if (found) {
      problem = "two children are named '" + name + "' on the path '" + path + "'";
      return nullptr;
    }
    found = &child->Object();
  }
  if (!found) problem = "no object '" + path + "' below '" + parent.Name() + "'";
  return found;
}

}  // namespace

SceneObject* FindByPath(SceneObject& root, const std::string& path, std::string& problem) {
  SceneObject* at = &root;
  size_t start = 0;
  while (at && !path.empty() && start <= path.size()) {
    // For "Kitchen/Stove" the first step takes 0 to 7 and the second 8 to 13; `start` is then 14,
    // past the size, and the loop ends.
    const size_t slash = std::min(path.find('/', start), path.size());
    at = OnlyChildNamed(*at, path.substr(start, slash - start), path, problem);
    start = slash + 1;
  }
  return at;
}

}  // namespace engine
