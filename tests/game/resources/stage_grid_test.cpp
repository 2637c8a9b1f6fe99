/*
 * Checks the grid on which dishes land, first as a plain object and then as a scene component. The
 * plain cases cover where cells lie, clamping to the edges, the choice of random and nearest
 * cells, and the flags that mark a cell as taken until it is freed. The component cases run in a
 * host, because there the grid is laid on the first frame or at the first question, whichever
 * comes earlier.
 */
#include "game/resources/stage_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "host_fixture.h"

namespace {

using game::GridClass;

// Four cells along X and three along Z, each of size 1, cover X from -2 to 2 and Z from 0 to 3. A
// cell's index is column * 3 + row, which the numbers in the tests below rely on.
GridClass FourByThree() {
  GridClass grid({0, 0, 0}, 4, 3, 1);
  grid.CreateGrid();
  return grid;
}

TEST(GridClass, LaysCellsColumnByColumnCentredOnXFromTheNearEdge) {
  const GridClass grid = FourByThree();
  const auto& cells = grid.GetCellsArrayList();
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells.front().GetPosition(), glm::vec3(-2, 0, 0));
  EXPECT_EQ(cells.front().GetPositionForResource(), glm::vec3(-1.5f, 0.5f, 0.5f));
  EXPECT_EQ(cells.back().GetPosition(), glm::vec3(1, 0, 2));
  EXPECT_EQ(cells.back().GetPositionForResource(), glm::vec3(1.5f, 0.5f, 2.5f));
  EXPECT_EQ(cells[3].GetPosition(), glm::vec3(-1, 0, 0)) << "first cell of the second column";
  EXPECT_EQ(cells[3].GetCenter(), glm::vec3(-0.5f, 0, 0.5f));
}

TEST(GridClass, ClampsToTheOuterEdges) {
  const GridClass grid = FourByThree();
  // One value is clamped on both axes, which differ because only X is centred on the origin: -1
  // stays as it is on X but becomes 0 on Z.
  const std::tuple<float, float, float> cases[] = {
      // value, x clamp, z clamp
      {5, 2, 3}, {-7, -2, 0}, {-1, -1, 0}, {4, 2, 3}, {1.25f, 1.25f, 1.25f},
  };
  for (auto [value, x, z] : cases) {
    EXPECT_EQ(grid.ClampXPoint(value), x) << value;
    EXPECT_EQ(grid.ClampZPoint(value), z) << value;
  }
  // Two cells of 0.5 round X = 10 reach from 9.5 to 10.5, and from Z = 20 to 21. CreateGrid is not
  // called, so clamping must work from the measurements alone.
  GridClass offset({10, 1, 20}, 2, 2, 0.5f);
  EXPECT_EQ(offset.ClampXPoint(0), 9.5f);
  EXPECT_EQ(offset.ClampZPoint(100), 21);
}

TEST(GridClass, RandomLandingPointsAreCellPositionsAndMayRepeat) {
  const GridClass grid = FourByThree();
  std::set<std::tuple<float, float, float>> valid, seen;
  for (const auto& cell : grid.GetCellsArrayList()) {
    const glm::vec3 p = cell.GetPositionForResource();
    valid.insert({p.x, p.y, p.z});
  }
  // With 12 cells, 200 even draws would miss one of them less than once in a million runs, so the
  // check for full coverage below is steady.
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = grid.GetRandomPositionOnGrid();
    ASSERT_TRUE(valid.count({p.x, p.y, p.z})) << p.x << "," << p.y << "," << p.z;
    seen.insert({p.x, p.y, p.z});
  }
  EXPECT_EQ(seen.size(), valid.size()) << "every cell is reachable";
}

TEST(GridClass, AGridWithoutCellsLandsOnItsOriginAndSaysWhy) {
  engine::LogCapture log;
  // A width of zero leaves no cells however long the grid is.
  GridClass empty({3, 0, 4}, 0, 5, 1);
  empty.CreateGrid();
  EXPECT_TRUE(empty.GetCellsArrayList().empty());
  EXPECT_EQ(empty.GetRandomPositionOnGrid(), glm::vec3(3, 0, 4));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without cells"));
}

TEST(GridClass, FreeCellsAreTakenOnceEachUntilFreed) {
  GridClass grid = FourByThree();
  std::set<int> taken;
  for (int i = 0; i < 12; ++i) {
    const int cell = grid.TakeRandomFreeCell();
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(taken.insert(cell).second) << "cell " << cell << " given twice";
    EXPECT_TRUE(grid.IsCellTaken(cell));
  }
  EXPECT_EQ(grid.FreeCellCount(), 0);
  EXPECT_EQ(grid.TakeRandomFreeCell(), -1) << "a full grid has no free cell";
  EXPECT_EQ(grid.TakeNearestFreeCell({0, 0, 0}), -1);
  // Cell 7 is really freed, while -1 and 12 lie just outside the valid indexes 0 to 11. The count
  // must therefore rise by one only.
  grid.FreeCell(7);
  grid.FreeCell(-1);  // not a cell: nothing happens
  grid.FreeCell(12);
  EXPECT_EQ(grid.FreeCellCount(), 1);
  EXPECT_EQ(grid.TakeRandomFreeCell(), 7) << "the only free cell";
  // The landing point of the grid itself still ignores the flags.
  EXPECT_TRUE(grid.Covers(grid.GetRandomPositionOnGrid()));
}

TEST(GridClass, RandomFreeCellsReachEveryFreeCell) {
  GridClass grid = FourByThree();
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    const int cell = grid.TakeRandomFreeCell();
    seen.insert(cell);
    // Freed at once, so each draw chooses among all 12 cells again.
    grid.FreeCell(cell);
  }
  EXPECT_EQ(seen.size(), 12u);
}

TEST(GridClass, TheNearestFreeCellIsMeasuredAcrossTheGround) {
  GridClass grid = FourByThree();
  // Cell 4 is column 1, row 1: centre (-0.5, 0, 1.5).
  EXPECT_EQ(grid.TakeNearestFreeCell({-0.6f, 9, 1.4f}), 4) << "height is not compared";
  // Taken now: the next nearest of its neighbours, then farther ones.
  const int next = grid.TakeNearestFreeCell({-0.6f, 0, 1.4f});
  // Cells 1 and 3 lie equally far from the point, so rounding may decide between them. The test
  // accepts all four side neighbours and does not fix an order.
  EXPECT_TRUE(next == 1 || next == 3 || next == 5 || next == 7) << next;
  // Index 9 is column 3, row 0, the cell with the largest X and the smallest Z.
  EXPECT_EQ(grid.TakeNearestFreeCell({40, 0, -40}), 9) << "far outside: the nearest corner cell";
  EXPECT_EQ(grid.CellPositionForResource(4), glm::vec3(-0.5f, 0.5f, 1.5f));
  EXPECT_EQ(grid.CellPositionForResource(99), glm::vec3(0)) << "not a cell: the origin";
}

TEST(GridClass, CoversThePointsOverItsArea) {
  const GridClass grid = FourByThree();
  // Points on the edge count as covered and height is ignored. The margin widens the area: 2.05 is
  // outside by 0.05 and gets in with a margin of 0.1, but -0.2 along Z is still too far.
  const std::tuple<glm::vec3, float, bool> cases[] = {
      {{0, 0, 1}, 0, true},        {{-2, 5, 0}, 0, true},        {{2, -5, 3}, 0, true},    {{2.05f, 0, 1}, 0, false},
      {{2.05f, 0, 1}, 0.1f, true}, {{0, 0, -0.2f}, 0.1f, false}, {{0, 0, 3.2f}, 0, false},
  };
  for (auto [point, margin, covered] : cases)
    EXPECT_EQ(grid.Covers(point, margin), covered) << point.x << "," << point.z << " margin " << margin;
}

class StageGridTest : public HostTest {};

TEST_F(StageGridTest, LaysItsGridWhereItStoodOnItsFirstFrame) {
  engine::SceneObject* o = host.CreateObject("Grid");
  o->GetTransform().SetPosition({5, 0, 10});
  auto* stage = o->AddComponent<game::StageGrid>();
  stage->width = 2;
  stage->length = 3;
  stage->sizeOfACell = 2;
  Frames(1);
  // Moved after the first frame to show that the grid keeps the origin it was laid with. Two cells
  // of 2 round X = 5 start at 3, and three cells from Z = 10 end at 16.
  o->GetTransform().SetPosition({100, 0, 100});
  EXPECT_EQ(stage->GetGridOrigin(), glm::vec3(5, 0, 10));
  EXPECT_EQ(stage->GetGrid().GetCellsArrayList().size(), 6u);
  EXPECT_EQ(stage->GetGrid().ClampXPoint(0), 3);
  EXPECT_EQ(stage->GetGrid().ClampZPoint(50), 16);
}

TEST_F(StageGridTest, AnswersBeforeItsFirstFrame) {
  auto* stage = host.CreateObject("Grid")->AddComponent<game::StageGrid>();
  stage->width = 1;
  stage->length = 1;
  // Asked before any frame has run, so the question itself has to lay the grid. The frame that
  // follows must not add the cell a second time.
  EXPECT_EQ(stage->GetRandomPositionOnGrid(), glm::vec3(0, 0.5f, 0.5f));
  Frames(1);
  EXPECT_EQ(stage->GetGrid().GetCellsArrayList().size(), 1u) << "not laid twice";
}

}  // namespace
