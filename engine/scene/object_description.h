#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

// One object of a scene file or of a prefab copy, before it is built.
struct ComponentDescription {
  std::string type;
  bool enabled = true;
  std::string values = "{}";  // JSON text of the designer values
};

// Designer values laid over one component of a prefab instance, after the
// prefab's own: "object" is the path of child names below the instance ("" is
// the instance itself), "component" the type, and "values" the JSON object.
struct ValueOverride {
  std::string object;
  std::string component;
  std::string values;
  std::size_t offset = 0;  // where it stands in its file, for error lines
};

struct ObjectDescription {
  std::string id;  // unique within its file; references name it
  std::string name = "Object";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  std::string prefab;  // when set, the object is a copy of this prefab
  std::vector<ComponentDescription> components;
  std::vector<ValueOverride> overrides;  // only on prefab instances
  std::vector<ObjectDescription> children;
  std::size_t offset = 0;  // where it stands in its file, for error lines
  bool hasEuler = false;
};

}  // namespace engine
