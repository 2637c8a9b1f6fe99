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
// named component type on it; "#id@1" picks the second of several components of
// that type, which a plain "#id" refuses as ambiguous), "#id/Child/Grandchild"
// (an object inside a prefab instance, by child names), "prefab:path" (the
// template of a prefab file).
// A prefab instance may lay values over its copy, after the prefab's own:
//   "overrides": [{"object": "Child/Grandchild" ("" or absent: the instance),
//                  "component": "CratePlatform", "values": {"tierThis": 1}}]
// An override of a field the component does not have is an error.
// Files are read with the engine's JSON reader: an error names the byte offset
// and the key path ("objects[3].children[0].layer").
struct SceneFile {
  std::string name;
  std::vector<ObjectDescription> objects;
};

// False with one line in `error` ("file: what is wrong") when it cannot be read.
bool ReadSceneFile(const std::filesystem::path& path, SceneFile& out, std::string* error);
bool ParseSceneText(const std::string& text, SceneFile& out, std::string* error);

}  // namespace engine
