#pragma once
#include <string>

namespace engine {

class SceneObject;

// The object at a path of child names below `root`, "Kitchen/Stove" ("" is
// the root itself). Null with the reason in `problem` when a name is missing
// or two children on the way share it: a path must mean one object.
SceneObject* FindByPath(SceneObject& root, const std::string& path, std::string& problem);

}  // namespace engine
