/*
 * Checks how a path turns a step index into the point to walk to, for customers arriving and
 * leaving. Arrivals end at a free seat, which the lookup also takes, and departures end at the
 * first point.
 */
#include "game/restaurants/waypoint_system.h"

#include "game/restaurants/restaurant_fixture.h"

namespace {

struct PathCase {
  int index;
  bool leaving;
  int point;  // index into the path's points; -1: the chosen seat's NpcPoint
  bool last;
};

TEST_F(RestaurantWorld, PathPositionsLeadAlongThePointsThenToASeatOrBackToTheStreet) {
  Build();
  Start();
  game::WaypointSystem& path = *restaurants[0]->waypointSystems[0];
  path.pointList.emplace_back(host->CreateObject("PathPoint3"));  // N = 3
  EXPECT_EQ(path.GetPosForMove(), path.pointList[0].Get());
  // The last id is N + 1: with three points, index 4 is the step beyond them.
  EXPECT_EQ(path.GetLastId(), 4);
  const PathCase cases[] = {
      {0, false, 0, false}, {1, false, 0, false}, {3, false, 2, false}, {4, false, -1, true}, {-1, false, -1, true},
      {0, true, 0, false},  {2, true, 1, false},  {3, true, 2, false},  {4, true, 0, true},   {-2, true, 0, true},
  };
  for (const PathCase& c : cases) {
    // Keep a seat free for every arrival.
    Seat(0, 0).SetClient(nullptr);
    Seat(0, 1).SetClient(nullptr);
    // Starts as the opposite of the expected value, so the check fails if the call leaves it
    // untouched. The look index starts at -1, no valid seat, for the same reason.
    bool last = !c.last;
    int look = -1;
    engine::SceneObject* point = path.GetPosForMove(c.index, last, look, c.leaving, false);
    EXPECT_EQ(last, c.last) << c.index << (c.leaving ? " leaving" : " arriving");
    if (c.point >= 0) {
      EXPECT_EQ(point, path.pointList[c.point].Get()) << c.index << (c.leaving ? " leaving" : " arriving");
      continue;
    }
    ASSERT_TRUE(look == 0 || look == 1) << c.index;
    EXPECT_EQ(point, Seat(0, look).NpcPoint.Get());
    EXPECT_FALSE(Seat(0, look).CheckOpenPos()) << "the seat is taken";
    EXPECT_EQ(path.GetCurrentPointToLook(look), Seat(0, look).CookPosition.Get());
  }
}

}  // namespace
