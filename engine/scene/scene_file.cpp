#include "engine/scene/scene_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/transform.h"

namespace engine {
namespace {
using nlohmann::json;

bool ReadVec(const json& j, int n, float* out, const std::string& what, std::string* error) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    *error = what + " must be an array of " + std::to_string(n) + " numbers";
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      *error = what + " must be an array of " + std::to_string(n) + " numbers";
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadObject(const json& j, ObjectDescription& d, const std::string& path, std::string* error);

bool ReadComponents(const json& list, ObjectDescription& d, const std::string& where, std::string* error) {
  if (!list.is_array()) {
    *error = where + ": \"components\" must be an array";
    return false;
  }
  for (const json& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      *error = where + ": every component needs a \"type\" string";
      return false;
    }
    ComponentDescription cd;
    cd.type = c["type"].get<std::string>();
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) {
        *error = where + " " + cd.type + ": \"enabled\" must be true or false";
        return false;
      }
      cd.enabled = c["enabled"].get<bool>();
    }
    if (c.contains("values")) {
      if (!c["values"].is_object()) {
        *error = where + " " + cd.type + ": \"values\" must be an object";
        return false;
      }
      cd.values = c["values"].dump();
    }
    d.components.push_back(std::move(cd));
  }
  return true;
}

bool ReadObject(const json& j, ObjectDescription& d, const std::string& path, std::string* error) {
  if (!j.is_object()) {
    *error = path + ": an object entry must be a JSON object";
    return false;
  }
  if (j.contains("name")) d.name = j.value("name", d.name);
  const std::string where = path + " [" + d.name + "]";
  try {
    if (j.contains("id")) d.id = j.at("id").get<std::string>();
    if (j.contains("tag")) d.tag = j.at("tag").get<std::string>();
    if (j.contains("layer")) d.layer = j.at("layer").get<int>();
    if (j.contains("active")) d.active = j.at("active").get<bool>();
    if (j.contains("prefab")) d.prefab = j.at("prefab").get<std::string>();
  } catch (const json::exception&) {
    *error = where + ": id, tag and prefab must be strings, layer a number, active true or false";
    return false;
  }
  std::string e;
  if (j.contains("position") && !ReadVec(j["position"], 3, &d.position.x, "position", &e)) {
    *error = where + ": " + e;
    return false;
  }
  if (j.contains("euler")) {
    glm::vec3 euler;
    if (!ReadVec(j["euler"], 3, &euler.x, "euler", &e)) {
      *error = where + ": " + e;
      return false;
    }
    d.rotation = QuatFromEuler(euler);
  } else if (j.contains("rotation")) {
    float q[4];
    if (!ReadVec(j["rotation"], 4, q, "rotation", &e)) {
      *error = where + ": " + e;
      return false;
    }
    d.rotation = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
  }
  if (j.contains("scale") && !ReadVec(j["scale"], 3, &d.scale.x, "scale", &e)) {
    *error = where + ": " + e;
    return false;
  }
  if (j.contains("components") && !ReadComponents(j["components"], d, where, error)) return false;
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      *error = where + ": \"children\" must be an array";
      return false;
    }
    for (const json& c : j["children"]) {
      ObjectDescription child;
      if (!ReadObject(c, child, path, error)) return false;
      d.children.push_back(std::move(child));
    }
  }
  return true;
}
}  // namespace

bool ParseSceneText(const std::string& text, SceneFile& out, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    // Parse again with exceptions for the position of the fault.
    try {
      const json probe = json::parse(text);
      (void)probe;
    } catch (const json::exception& ex) {
      *error = std::string("not valid JSON: ") + ex.what();
    }
    return false;
  }
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    *error = "expected an object with an \"objects\" array";
    return false;
  }
  out.name = j.value("name", std::string());
  for (const json& o : j["objects"]) {
    ObjectDescription d;
    if (!ReadObject(o, d, "objects", error)) return false;
    out.objects.push_back(std::move(d));
  }
  return true;
}

bool ReadSceneFile(const std::filesystem::path& path, SceneFile& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": cannot open the file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string inner;
  if (!ParseSceneText(ss.str(), out, &inner)) {
    if (error) *error = path.string() + ": " + inner;
    return false;
  }
  if (out.name.empty()) out.name = path.stem().string();
  return true;
}

}  // namespace engine
