/*
 * Lays out the cells of a merge grid and hands them out one dish at a time. Taking a cell sets its
 * flag and returns its index, which the taker later gives to FreeCell. Making or freeing cells
 * bumps a counter and wakes whoever waits for room, so searches that failed can be tried again.
 */
#include "game/resources/grid_class.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace game {

void GridClass::CreateGrid() {
  CountFreeing();
  const float s = sizeOfAGrid;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < length; ++r) {
      // With width 3, cell size 2 and origin.x 0, the columns start at x -3, -1 and 1. Cells are
      // appended, so a second call would add duplicates; the index is c * length + r.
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

bool GridClass::IsCellTaken(int index) const {
  return index >= 0 && index < CellCount() && positionsOnGrid[static_cast<size_t>(index)].GetIsTaken();
}

int GridClass::FreeCellCount() const {
  return static_cast<int>(std::count_if(positionsOnGrid.begin(), positionsOnGrid.end(),
                                        [](const GridCell& cell) { return !cell.GetIsTaken(); }));
}

int GridClass::TakeRandomFreeCell() {
  const int free = FreeCellCount();
  if (free == 0) return -1;
  int pick = engine::GameRandom().Range(0, free);
  for (int i = 0; i < CellCount(); ++i) {
    // Taken cells are skipped before `pick` counts down, so it counts free cells only: with cell 0
    // taken and pick 1, cell 1 is passed over and cell 2 is taken.
    if (IsCellTaken(i) || pick-- > 0) continue;
    positionsOnGrid[static_cast<size_t>(i)].SetIsTAken(true);
    return i;
  }
  return -1;
}

int GridClass::TakeNearestFreeCell(glm::vec3 point) {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < CellCount(); ++i) {
    if (IsCellTaken(i)) continue;
    const glm::vec3 d = positionsOnGrid[static_cast<size_t>(i)].GetCenter() - point;
    const float distance = d.x * d.x + d.z * d.z;
    // Squared distance is enough for comparing; on a tie the lower index stays.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  if (best >= 0) positionsOnGrid[static_cast<size_t>(best)].SetIsTAken(true);
  return best;
}

void GridClass::FreeCell(int index) {
  if (index < 0 || index >= CellCount()) return;
  positionsOnGrid[static_cast<size_t>(index)].SetIsTAken(false);
  CountFreeing();
}

void GridClass::WakeOnFreeing(engine::Component& waiter) { waitingForCell_.emplace_back(&waiter); }

void GridClass::CountFreeing() {
  ++freeings_;
  if (waitingForCell_.empty()) return;
  // The list is emptied before anyone is woken, so a waiter that registers again meanwhile joins
  // the next round instead of growing the vector being walked.
  const auto waiting = std::exchange(waitingForCell_, {});
  for (const engine::Handle<engine::Component>& h : waiting)
    if (engine::Component* waiter = h.Get()) waiter->WakeUpdates();
}

glm::vec3 GridClass::CellPositionForResource(int index) const {
  if (index < 0 || index >= CellCount()) return origin;
  return positionsOnGrid[static_cast<size_t>(index)].GetPositionForResource();
}

bool GridClass::Covers(glm::vec3 point, float margin) const {
  const float half = sizeOfAGrid * static_cast<float>(width) / 2;
  const float farEdge = origin.z + sizeOfAGrid * static_cast<float>(length);
  return point.x >= origin.x - half - margin && point.x <= origin.x + half + margin && point.z >= origin.z - margin &&
         point.z <= farEdge + margin;
}

float GridClass::ClampXPoint(float value) const {
  const float half = sizeOfAGrid * width / 2;
  // std::clamp requires low <= high; the max keeps that true even for a negative width or cell
  // size.
  return std::clamp(value, origin.x - half, std::max(origin.x - half, origin.x + half));
}

float GridClass::ClampZPoint(float value) const {
  const float farEdge = origin.z + sizeOfAGrid * length;
  return std::clamp(value, origin.z, std::max(origin.z, farEdge));
}

}  // namespace game
