/*
 * Lays the merge grid from the object's position and sizes when GetGrid is first called, by
 * OnStart or an earlier caller.
 */
#include "game/resources/stage_grid.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StageGrid);

GridClass& StageGrid::GetGrid() {
  if (!built) Build();
  return grid;
}

void StageGrid::Build() {
  // Set first, so later calls return this grid and never lay another.
  built = true;
  if (width < 1 || length < 1 || sizeOfACell <= 0)
    engine::Log::Error("GRID: merge grid needs at least one cell of positive size (width " + std::to_string(width) +
                           ", length " + std::to_string(length) + ")",
                       Object().Name());
  grid = GridClass(GetTransform().Position(), width, length, sizeOfACell);
  grid.CreateGrid();
}

}  // namespace game
