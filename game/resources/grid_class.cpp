#include "game/resources/grid_class.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace game {

void GridClass::CreateGrid() {
  const float s = sizeOfAGrid;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < length; ++r) {
      const glm::vec3 corner(origin.x - s * width / 2 + s * c, origin.y, origin.z + s * r);
      positionsOnGrid.emplace_back(corner, s);
    }
  }
}

glm::vec3 GridClass::GetRandomPositionOnGrid() const {
  if (positionsOnGrid.empty()) {
    engine::Log::Error("GRID: a merge grid without cells cannot give a landing point; using its origin");
    return origin;
  }
  const int index = engine::GameRandom().Range(0, static_cast<int>(positionsOnGrid.size()));
  return positionsOnGrid[static_cast<size_t>(index)].GetPositionForResource();
}

float GridClass::ClampXPoint(float value) const {
  const float half = sizeOfAGrid * width / 2;
  return std::clamp(value, origin.x - half, std::max(origin.x - half, origin.x + half));
}

float GridClass::ClampZPoint(float value) const {
  const float farEdge = origin.z + sizeOfAGrid * length;
  return std::clamp(value, origin.z, std::max(origin.z, farEdge));
}

}  // namespace game
