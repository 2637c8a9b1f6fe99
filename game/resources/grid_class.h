#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/resources/grid_cell.h"

namespace game {

// A rectangle of square cells, centred on `origin` along x and reaching from
// it towards +z. The cells are listed column by column, rows within a column.
class GridClass {
 public:
  int width = 0;
  int length = 0;
  float sizeOfAGrid = 1;
  glm::vec3 origin{0};
  engine::Handle<engine::SceneObject> gridPositionVisual;
  std::vector<GridCell> positionsOnGrid;

  GridClass() = default;
  GridClass(glm::vec3 origin, int width, int length, float sizeOfAGrid)
      : width(width), length(length), sizeOfAGrid(sizeOfAGrid), origin(origin) {}

  void CreateGrid();
  // A uniformly chosen cell's dish position; taken flags are not consulted,
  // so two calls may answer one cell. Dishes, which keep a cell each, land
  // through TakeRandomFreeCell instead. A grid without cells answers its
  // origin and logs the designer error.
  glm::vec3 GetRandomPositionOnGrid() const;
  // ---- one dish per cell ----
  // Cells are taken with their own flags: a cell is taken from the moment a
  // dish is sent to it until that dish leaves it. The landing point above
  // keeps ignoring them; dishes that must not share a cell use these.
  int CellCount() const { return static_cast<int>(positionsOnGrid.size()); }
  int FreeCellCount() const;
  // Takes a uniformly chosen free cell; its index, or -1 when every cell is taken.
  int TakeRandomFreeCell();
  // Takes the free cell whose centre is nearest to `point` across the ground
  // (height is not compared); -1 when every cell is taken.
  int TakeNearestFreeCell(glm::vec3 point);
  // Indices outside the grid are ignored.
  void FreeCell(int index);
  // Changes whenever a cell may have come free (freed, or the cells made):
  // a search that found every cell taken holds while it stays the same.
  uint64_t FreeingCount() const { return freeings_; }
  bool IsCellTaken(int index) const;
  // `waiter` is woken (see Component::SleepUpdates) the next time a cell may
  // have come free. Thousands may wait: asked twice before that, it is woken twice.
  void WakeOnFreeing(engine::Component& waiter);
  // The cell's dish position; the origin for an index outside the grid.
  glm::vec3 CellPositionForResource(int index) const;
  // Whether `point` lies over the grid across the ground, within `margin` of its outer edges.
  bool Covers(glm::vec3 point, float margin = 0) const;

  // Limits to the outer edges of the grid, not to the outermost cell centres.
  float ClampXPoint(float value) const;
  float ClampZPoint(float value) const;
  glm::vec3 GetGridOrigin() const { return origin; }
  std::vector<GridCell>& GetCellsArrayList() { return positionsOnGrid; }
  const std::vector<GridCell>& GetCellsArrayList() const { return positionsOnGrid; }

 private:
  void CountFreeing();

  uint64_t freeings_ = 0;
  std::vector<engine::Handle<engine::Component>> waitingForCell_;
};

}  // namespace game
