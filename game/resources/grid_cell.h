#pragma once
#include <glm/glm.hpp>

namespace game {

// One square cell of a merge grid, anchored at its corner of smallest x and z.
class GridCell {
 public:
  glm::vec3 position{0};
  float sizeOfAGrid = 1;
  float yOffset = 0.5f;
  int objectsOnGrid = 0;
  bool isTaken = false;

  GridCell(glm::vec3 position, float sizeOfAGrid) : position(position), sizeOfAGrid(sizeOfAGrid) {}

  glm::vec3 GetPosition() const { return position; }
  glm::vec3 GetCenter() const;
  // Where a dish is placed: the centre, raised so it drops onto the cell.
  glm::vec3 GetPositionForResource() const;
  void SetIsTAken(bool flag) { isTaken = flag; }
  bool GetIsTaken() const { return isTaken; }
};

}  // namespace game
