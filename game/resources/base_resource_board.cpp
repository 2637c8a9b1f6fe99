// A dish's place on its stage's board: one dish per cell. A cell is taken when
// a dish is sent to it and freed when the dish leaves it; a dish that comes to
// lie again (let go, made by a merge, left over, restored) takes the nearest
// free cell. A lying dish found below the floor or off its board is put back.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/player/player_position.h"
#include "game/resources/base_resource.h"
#include "game/resources/stage_grid.h"

namespace game {

namespace {

// A dish standing this close (in cells) to its cell's centre is over it already.
constexpr float kOverCellShare = 0.2f;
// How far below the grid a dish counts as fallen through the floor.
constexpr float kBelowFloor = 1.0f;
// How far past the grid's edges (in cells) a lying dish counts as off its board.
constexpr float kOffBoardShare = 0.25f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

StageGrid* BaseResource::Board() const {
  if (StageGrid* grid = board_.Get()) return grid;
  const PlayerPosition* position = PlayerPosition::Registration();
  return position ? position->GridOfStage(tierRestaraunt) : nullptr;
}

void BaseResource::LeaveCell() {
  if (StageGrid* grid = board_.Get(); grid && cell_ >= 0) grid->GetGrid().FreeCell(cell_);
  cell_ = -1;
}

bool BaseResource::TakeCellNear(glm::vec3 point) {
  LeaveCell();
  StageGrid* grid = Board();
  if (!grid) return false;
  const int cell = grid->GetGrid().TakeNearestFreeCell(point);
  if (cell < 0) return false;
  board_ = grid;
  cell_ = cell;
  return true;
}

bool BaseResource::MoveToFreeCellOnGrid(StageGrid& grid) {
  const int cell = grid.GetGrid().TakeRandomFreeCell();
  if (cell < 0) return false;
  LeaveCell();
  board_ = &grid;
  cell_ = cell;
  MoveToPositionOnGrid(grid.GetGrid().CellPositionForResource(cell));
  return true;
}

bool BaseResource::PlaceOnFreeCell(StageGrid& grid, glm::vec3 near, bool anyCell) {
  GridClass& cells = grid.GetGrid();
  const int cell = anyCell ? cells.TakeRandomFreeCell() : cells.TakeNearestFreeCell(near);
  if (cell < 0) return false;
  LeaveCell();
  board_ = &grid;
  cell_ = cell;
  // A dish saved lying on that very cell stays exactly where it lay.
  const glm::vec3 spot = cells.CellPositionForResource(cell);
  const bool alreadyThere = !anyCell && Finite(near) && near.y >= cells.GetGridOrigin().y - kBelowFloor &&
                            std::hypot(spot.x - near.x, spot.z - near.z) <= kOverCellShare * cells.sizeOfAGrid;
  GetTransform().SetPosition(alreadyThere ? near : spot);
  return true;
}

void BaseResource::SettleOnCell() {
  const glm::vec3 position = GetTransform().Position();
  if (!TakeCellNear(position)) return;  // no free cell: it lies where it is
  const GridClass& grid = board_->GetGrid();
  const glm::vec3 spot = grid.CellPositionForResource(cell_);
  const float across = std::hypot(spot.x - position.x, spot.z - position.z);
  if (across <= kOverCellShare * grid.sizeOfAGrid) return;  // it falls onto its cell
  HopTo(spot);
}

// A short hop over the dishes between, then physics on where it comes down.
void BaseResource::HopTo(glm::vec3 spot) {
  const float distance = glm::length(spot - GetTransform().Position());
  const float duration = std::clamp(0.15f + distance * 0.05f, 0.2f, timeToReachpositionOnGrid);
  const float height = std::clamp(distance * 0.25f, 0.3f, powerForJumpTween);
  SetPhysics(false);
  WakeUpdates();  // it lies again only once the hop is over
  hop_.Kill();
  const engine::Handle<BaseResource> self(this);  // empty if it went back to the pool meanwhile
  hop_ = engine::DoJump(GetTransform(), spot, height, 1, duration).OnComplete([self] {
    if (BaseResource* dish = self.Get(); dish && dish->state_ == DishState::Lying) dish->SetPhysics(true);
  });
}

bool BaseResource::IsLying() const { return state_ == DishState::Lying && !targetToMoveTo && !hop_.IsActive(); }

BaseResource::BoardFinding BaseResource::FindingOn(StageGrid& board) const {
  const GridClass& grid = board.GetGrid();
  return {GetTransform().WorldStamp(),
          &board,
          grid.FreeingCount(),
          grid.origin,
          grid.sizeOfAGrid,
          grid.width,
          grid.length,
          cell_};
}

bool BaseResource::KeepOnBoard() {
  StageGrid* board = Board();
  if (!board) return false;
  const BoardFinding now = FindingOn(*board);
  if (now == lastFinding_) return true;
  lastFinding_ = {};
  const GridClass& grid = board->GetGrid();
  const glm::vec3 p = GetTransform().Position();
  const bool fellThrough = !Finite(p) || p.y < grid.GetGridOrigin().y - kBelowFloor;
  if (!fellThrough && grid.Covers(p, kOffBoardShare * grid.sizeOfAGrid)) {
    lastFinding_ = now;
    return true;
  }
  PutBackOnBoard(*board, fellThrough);
  // No free cell to go to: it stays as it is until a cell frees or it moves.
  if (FindingOn(*board) != now) return false;
  lastFinding_ = now;
  return true;
}

// Lying where it may lie, nothing but a move (which wakes it by itself) can
// change what the guard finds. Off its board, a freed cell can too.
void BaseResource::SleepAtRest(StageGrid& board) {
  GridClass& grid = board.GetGrid();
  const glm::vec3 p = GetTransform().Position();
  const bool waits = !(Finite(p) && grid.Covers(p, kOffBoardShare * grid.sizeOfAGrid));
  // Once per freeing: woken by a move meanwhile, it is still on the list.
  if (waits && !(waitingOn_ == &grid && waitingSince_ == grid.FreeingCount())) {
    grid.WakeOnFreeing(*this);
    waitingOn_ = &grid;
    waitingSince_ = grid.FreeingCount();
  }
  SleepUpdates();
}

void BaseResource::PutBackOnBoard(StageGrid& board, bool fellThrough) {
  const glm::vec3 p = GetTransform().Position();
  if (!warnedOffBoard_) {
    warnedOffBoard_ = true;
    std::ostringstream where;
    where << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    engine::Log::Warning("DISHES: a " + GetName() +
                             (fellThrough ? " fell below the floor at " : " lay off its board at ") + where.str() +
                             "; put back on a free cell",
                         Object().Name());
  }
  // Its own cell if it holds one, else the free cell nearest to where it went.
  if (cell_ < 0 && !TakeCellNear(Finite(p) ? p : board.GetGridOrigin())) return;
  const glm::vec3 spot = board_->GetGrid().CellPositionForResource(cell_);
  if (fellThrough) {
    SetPhysics(false);  // under the floor nobody sees it: straight back
    GetTransform().SetPosition(spot);
    SetPhysics(true);
  } else {
    HopTo(spot);
  }
}

}  // namespace game
