#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "game/resources/stage_grid.h"
#include "host_fixture.h"

namespace {

using game::GridClass;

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
  const std::tuple<float, float, float> cases[] = {
      // value, x clamp, z clamp
      {5, 2, 3}, {-7, -2, 0}, {-1, -1, 0}, {4, 2, 3}, {1.25f, 1.25f, 1.25f},
  };
  for (auto [value, x, z] : cases) {
    EXPECT_EQ(grid.ClampXPoint(value), x) << value;
    EXPECT_EQ(grid.ClampZPoint(value), z) << value;
  }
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
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = grid.GetRandomPositionOnGrid();
    ASSERT_TRUE(valid.count({p.x, p.y, p.z})) << p.x << "," << p.y << "," << p.z;
    seen.insert({p.x, p.y, p.z});
  }
  EXPECT_EQ(seen.size(), valid.size()) << "every cell is reachable";
}

TEST(GridClass, AGridWithoutCellsLandsOnItsOriginAndSaysWhy) {
  engine::LogCapture log;
  GridClass empty({3, 0, 4}, 0, 5, 1);
  empty.CreateGrid();
  EXPECT_TRUE(empty.GetCellsArrayList().empty());
  EXPECT_EQ(empty.GetRandomPositionOnGrid(), glm::vec3(3, 0, 4));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without cells"));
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
  EXPECT_EQ(stage->GetRandomPositionOnGrid(), glm::vec3(0, 0.5f, 0.5f));
  Frames(1);
  EXPECT_EQ(stage->GetGrid().GetCellsArrayList().size(), 1u) << "not laid twice";
}

}  // namespace
