#include "game/save/rule_them_all_data.h"

namespace game {

// Short arrays in a hand-edited save read as zeros rather than out of bounds.
glm::vec3 ResourceSaveEntity::Position() const {
  const auto at = [&](size_t i) { return i < position.size() ? position[i] : 0.0f; };
  return {at(0), at(1), at(2)};
}

glm::quat ResourceSaveEntity::Rotation() const {
  if (rotation.size() < 4) return {1, 0, 0, 0};
  return glm::quat(rotation[3], rotation[0], rotation[1], rotation[2]);
}

}  // namespace game
