#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/object_description.h"

namespace engine {

// Scene and prefab files are JSON:
// {"name": "Main", "objects": [ {"id": "fader", "name": "Fader", "tag": "Untagged",
//   "layer": 0, "active": true, "position": [0,0,0], "euler": [0,90,0] (degrees) or
//   "rotation": [x,y,z,w], "scale": [1,1,1], "prefab": "prefabs/coin.json",
//   "components": [{"type": "Fader", "enabled": true, "values": {...}}],
//   "children": [ ... ] } ]}
// In "values", a reference is a string: "#id" (an object of the same file, or the
// named component type on it), "prefab:path" (the template of a prefab file).
struct SceneFile {
  std::string name;
  std::vector<ObjectDescription> objects;
};

// False with one line in `error` ("file: what is wrong") when it cannot be read.
bool ReadSceneFile(const std::filesystem::path& path, SceneFile& out, std::string* error);
bool ParseSceneText(const std::string& text, SceneFile& out, std::string* error);

}  // namespace engine
