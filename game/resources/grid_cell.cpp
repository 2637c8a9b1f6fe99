/*
 * Derives a cell's centre and raised dish position from its corner; the centre keeps the corner's
 * height.
 */
#include "game/resources/grid_cell.h"

namespace game {

glm::vec3 GridCell::GetCenter() const {
  const float half = sizeOfAGrid / 2;
  return {position.x + half, position.y, position.z + half};
}

glm::vec3 GridCell::GetPositionForResource() const { return GetCenter() + glm::vec3(0, yOffset, 0); }

}  // namespace game
