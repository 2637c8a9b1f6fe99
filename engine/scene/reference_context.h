#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/entity.h"

namespace engine {

class SceneObject;
class SceneManager;

// What a reference field needs to resolve "#id", "prefab:path" or
// "entity:index:generation" while a scene or a copy is read.
struct ReferenceReadContext {
  const std::unordered_map<std::string, SceneObject*>* ids = nullptr;
  SceneManager* scenes = nullptr;
  std::string where;  // "[Object] Component" for log lines
};

// While a copy is written: objects inside the copied tree get local ids.
struct ReferenceWriteContext {
  std::unordered_map<uint32_t, std::string> localIds;  // by entity index
  std::unordered_map<uint32_t, uint32_t> generations;
};

}  // namespace engine
