#pragma once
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
  std::vector<ObjectDescription> children;
};

}  // namespace engine
