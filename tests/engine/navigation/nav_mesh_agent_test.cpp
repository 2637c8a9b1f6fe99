/*
 * Runs navigation agents frame by frame and checks where they go, how fast they move and what they
 * log. A test lays out floors and obstacles with the NavTest helpers, adds agents, gives them
 * destinations and then lets time pass with Frames or Seconds. Agents join the crowd and get their
 * paths as frames run, so crowd counts and path lengths are read only after at least one frame.
 * Loops that wait for an arrival also have a time limit, so a stuck agent leads to a failed check
 * and not to an endless run.
 */
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Adds nothing to the fixture; its name becomes the suite name of the tests below.
class NavAgent : public NavTest {};

// A wall across the middle of a 20 × 20 floor, open at both ends.
constexpr glm::vec3 kWallSize{1, 2, 12};

// Holds only for a wall centred on the origin, and ignores height. The limits are 0.5 in x and 6
// in z, and a point exactly on a face counts as outside.
bool InsideWall(glm::vec3 p) { return std::abs(p.x) < kWallSize.x / 2 && std::abs(p.z) < kWallSize.z / 2; }

TEST_F(NavAgent, WalksAroundAnObstacleToItsGoalWithoutEverEnteringIt) {
  Floor({0, 0, 0}, {20, 20});
  Obstacle({0, 0, 0}, kWallSize, "Wall");
  engine::NavMeshAgent* agent = Agent("Walker", {-6, 0, 0});
  const glm::vec3 goal(6, 0, 0);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->pathPending()) << "the crowd plans in its step";

  // The largest |z| on the way tells the route: the wall ends at 6, so a higher value means the
  // agent passed one of its ends.
  float widest = 0;
  bool entered = false;
  const double start = Now();
  while (Now() - start < 20 && Flat(At(agent), goal) > 0.1f) {
    Frames(1);
    widest = std::max(widest, std::abs(At(agent).z));
    // Looked at after each frame and kept once true, so that even a brief cut through the wall is
    // caught.
    entered = entered || InsideWall(At(agent));
  }
  EXPECT_LE(Flat(At(agent), goal), 0.1f) << "arrived";
  EXPECT_FALSE(entered);
  EXPECT_GT(widest, kWallSize.z / 2) << "went round the end of the wall";
  EXPECT_FALSE(agent->pathPending());
  EXPECT_LT(agent->remainingDistance(), 0.1f);
  // Gives the agent time to brake before its velocity is read, as the loop ends while it may still
  // be moving.
  Seconds(1);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f) << "stands at its goal";
}

TEST_F(NavAgent, RemainingDistanceFollowsThePathNotTheStraightLine) {
  Floor({0, 0, 0}, {20, 20});
  Obstacle({0, 0, 0}, kWallSize, "Wall");
  engine::NavMeshAgent* agent = Agent("Walker", {-3, 0, 0});
  agent->SetDestination({3, 0, 0});
  // The path is planned while frames run, so remainingDistance is read only after them.
  Frames(2);
  ASSERT_FALSE(agent->pathPending());
  // Round the wall's end and back: at least 2 × √(3² + 6²) ≈ 13.4.
  EXPECT_GT(agent->remainingDistance(), 13);
  // The upper bound leaves room for the agent's own radius, which keeps its centre away from the
  // wall's corners.
  EXPECT_LT(agent->remainingDistance(), 17);
  const float before = agent->remainingDistance();
  Seconds(1);
  // Starting from rest costs speed² / (2 × acceleration) compared with a full second at top speed.
  // With a speed of 4 and an acceleration of 8, for example, that is 4 - 1 = 3. The two frames
  // already run fall within the 0.3 allowed below.
  const float walked = agent->speed - agent->speed * agent->speed / (2 * agent->acceleration);  // speeding up
  EXPECT_NEAR(agent->remainingDistance(), before - walked, 0.3f);
}

TEST_F(NavAgent, FacesTheWayItWalksAndMovesAtItsSpeed) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* agent = Agent("Walker", {0, 0, -8});
  agent->speed = 2;
  agent->SetDestination({0, 0, 8});
  Seconds(3);
  EXPECT_NEAR(glm::length(agent->velocity()), 2, 0.05f);
  // Three seconds at 2 from z = -8 would end at -2; the distance lost while speeding up lies
  // within the 0.6.
  EXPECT_NEAR(At(agent).z, -8 + 2 * 3, 0.6f) << "speeds up within a quarter second, then walks at 2";
  const glm::vec3 forward = agent->GetTransform().Forward();
  EXPECT_GT(forward.z, 0.99f);

  // Turning round at 90° a second takes two seconds, once it has braked (a quarter second).
  agent->angularSpeed = 90;
  agent->SetDestination({0, 0, -8});
  Seconds(1.25);
  // atan2(x, z) is the heading measured from +z, and abs accepts a turn to either side. Of the
  // 1.25 seconds about 0.25 go into braking, which leaves one second of turning, or 90°.
  EXPECT_NEAR(std::abs(std::atan2(agent->GetTransform().Forward().x, agent->GetTransform().Forward().z)),
              glm::radians(90.0f), glm::radians(12.0f));
}

TEST_F(NavAgent, DestinationsOffTheMeshGoToTheNearestPointOrAreRefusedWhenNothingIsNear) {
  Floor({0, 0, 0}, {20, 20});
  Obstacle({0, 0, 0}, {4, 2, 4}, "Box");
  engine::NavMeshAgent* agent = Agent("Walker", {-8, 0, -8});
  Frames(1);
  struct Case {
    glm::vec3 asked;
    bool accepted;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},     // inside the box: its edge
      {{0, 3, 6}, true},     // above the floor: down onto it
      {{12, 0, 0}, true},    // just past the floor's side
      {{40, 0, 40}, false},  // far from any ground
      {{0, -30, 0}, false},  // deep below it
  };
  for (const Case& c : cases) {
    // For the two refused cases this is the destination left by the third, accepted one.
    const glm::vec3 before = agent->destination();
    EXPECT_EQ(agent->SetDestination(c.asked), c.accepted) << c.asked.x << ", " << c.asked.y << ", " << c.asked.z;
    glm::vec3 onMesh;
    if (c.accepted) {
      // The search distance of 0.1 is tight, so a destination stored as asked, inside the box or 3
      // above the floor, would fail here.
      EXPECT_TRUE(World().SamplePosition(agent->destination(), 0.1f, onMesh)) << "the destination is on the mesh";
      // The box reaches from -2 to 2 in x and z, so the point must lie outside on at least one
      // axis.
      EXPECT_FALSE(std::abs(agent->destination().x) < 2 && std::abs(agent->destination().z) < 2);
      EXPECT_LT(Flat(agent->destination(), c.asked), 4.0f);
    } else {
      EXPECT_EQ(agent->destination(), before) << "a refused destination changes nothing";
    }
  }
  agent->SetDestination({0, 0, 0});
  WalkUntilNear(agent, agent->destination(), 0.1f, 10);
  EXPECT_LE(Flat(At(agent), agent->destination()), 0.1f) << "walks to the box's edge";
}

TEST_F(NavAgent, AnUnreachableGoalIsSaidOnceAndTheAgentStandsStill) {
  // This floor ends at x = 5 and the next one begins at x = 15.
  Floor({0, 0, 0}, {10, 10}, "Near");
  Floor({20, 0, 0}, {10, 10}, "Island");  // a gap of ten between them
  engine::NavMeshAgent* agent = Agent("Client", {0, 0, 0});
  Frames(1);
  // Capturing starts before the first request, so the count of 1 below covers all 120 identical
  // ones.
  LogCapture log;
  const glm::vec3 start = At(agent);
  for (int frame = 0; frame < 120; ++frame) {
    agent->SetDestination({20, 0, 0});  // game code asks every frame
    Frames(1);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NAV: [Client] cannot reach (20.00, 0.00, 0.00)"));
  EXPECT_LT(Flat(At(agent), start), 0.01f) << "stands rather than walking to the near floor's edge";
  EXPECT_FALSE(agent->hasPath());

  // A goal it can reach is walked to; the far one again is said again.
  agent->SetDestination({3, 0, 3});
  WalkUntilNear(agent, {3, 0, 3}, 0.1f, 5);
  EXPECT_LE(Flat(At(agent), {3, 0, 3}), 0.1f);
  agent->SetDestination({20, 0, 0});
  // Read with no frame in between, so the warning has to come from within SetDestination.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(NavAgent, TwoAgentsWalkingAtEachOtherPassWithoutTouching) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* a = Agent("A", {-6, 0, 0});
  // Shifted by 0.05 so that the two do not meet exactly head-on.
  engine::NavMeshAgent* b = Agent("B", {6, 0, 0.05f});
  a->SetDestination({6, 0, 0});
  b->SetDestination({-6, 0, 0});
  // Starts far above the real distances, so the first frame sets it.
  float closest = 100;
  const double start = Now();
  while (Now() - start < 12 && (Flat(At(a), {6, 0, 0}) > 0.3f || Flat(At(b), {-6, 0, 0}) > 0.3f)) {
    Frames(1);
    closest = std::min(closest, Flat(At(a), At(b)));
  }
  // Below the sum of the radii the two would overlap; the factor 0.9 allows a slight overlap.
  EXPECT_GT(closest, (a->radius + b->radius) * 0.9f) << "they stepped aside";
  EXPECT_LE(Flat(At(a), {6, 0, 0}), 0.3f);
  EXPECT_LE(Flat(At(b), {-6, 0, 0}), 0.3f);
}

// Far apart they walk straight; once near they steer round each other
// early, passing with room to spare rather than brushing shoulders.
TEST_F(NavAgent, WalkersStartingFarApartGiveEachOtherRoomWhenTheyMeet) {
  Floor({0, 0, 0}, {30, 10});
  engine::NavMeshAgent* a = Agent("A", {-12, 0, 0});
  engine::NavMeshAgent* b = Agent("B", {12, 0, 0.05f});
  a->SetDestination({12, 0, 0});
  b->SetDestination({-12, 0, 0});
  float closest = 100;
  const double start = Now();
  while (Now() - start < 15 && (Flat(At(a), {12, 0, 0}) > 0.3f || Flat(At(b), {-12, 0, 0}) > 0.3f)) {
    Frames(1);
    closest = std::min(closest, Flat(At(a), At(b)));
  }
  // With radii of 0.5, for example, this asks for more than 1.2 between the centres, where the
  // test before it asks for 0.9.
  EXPECT_GT(closest, (a->radius + b->radius) * 1.2f);
  EXPECT_LE(Flat(At(a), {12, 0, 0}), 0.3f);
  EXPECT_LE(Flat(At(b), {-12, 0, 0}), 0.3f);
}

// Agents standing still are still in the way of those walking past,
// however they came to stand, and wake when a walker comes near. One lane
// each, on floors far apart.
TEST_F(NavAgent, AWalkerSteersRoundAgentsStandingInItsWay) {
  // kWays is the number of ways listed before it. It bounds the loops and sizes the list of
  // distances.
  enum Standing { kAtItsGoal, kStopped, kWithNoDestination, kWays };
  std::vector<engine::NavMeshAgent*> standers, walkers;
  for (int how = 0; how < kWays; ++how) {
    // Lanes lie 30 apart and each floor is 10 deep, which leaves gaps of 20 between them.
    const float lane = 30.0f * static_cast<float>(how);
    Floor({0, 0, lane}, {20, 10}, "Floor" + std::to_string(how));
    standers.push_back(Agent("Stander" + std::to_string(how), {0, 0, lane}));
    // The goal is the spot it already stands on, so it has arrived from the start. The third
    // stander gets neither a goal nor a stop.
    if (how == kAtItsGoal) standers.back()->SetDestination({0, 0, lane});
    if (how == kStopped) standers.back()->isStopped = true;
  }
  Seconds(1);  // standing long before the walkers set off, far away
  for (int how = 0; how < kWays; ++how) {
    const float lane = 30.0f * static_cast<float>(how);
    walkers.push_back(Agent("Walker" + std::to_string(how), {-8, 0, lane + 0.05f}));
    ASSERT_TRUE(walkers.back()->SetDestination({8, 0, lane}));
  }
  std::vector<float> closest(kWays, 100);
  const double start = Now();
  // Has no early end: the lanes share one loop, and each needs watching until its walker is past.
  while (Now() - start < 12) {
    Frames(1);
    for (int how = 0; how < kWays; ++how)
      closest[how] = std::min(closest[how], Flat(At(walkers[how]), At(standers[how])));
  }
  for (int how = 0; how < kWays; ++how) {
    // Adds the number of the lane to a failure message, since the checks read the same for each
    // lane.
    SCOPED_TRACE(how);
    EXPECT_GT(closest[how], (walkers[how]->radius + standers[how]->radius) * 0.9f) << "went round";
    EXPECT_LE(Flat(At(walkers[how]), {8, 0, 30.0f * static_cast<float>(how)}), 0.3f);
  }
}

// A passage one agent wide: walking at each other, both would wait for the
// other for ever; the one held longest walks through instead.
TEST_F(NavAgent, TwoAgentsMeetingInAPassageOneAgentWideBothGetThrough) {
  Floor({0, 0, 0}, {20, 20});
  // The inner faces of the two walls are at z = 0.6 and -0.6, which makes a passage 1.2 wide. It
  // runs from x = -6 to 6, so both agents start just outside its ends.
  Obstacle({0, 0, 1.6f}, {12, 2, 2}, "WallLeft");
  Obstacle({0, 0, -1.6f}, {12, 2, 2}, "WallRight");
  engine::NavMeshAgent* a = Agent("A", {-7, 0, 0});
  engine::NavMeshAgent* b = Agent("B", {7, 0, 0});
  ASSERT_TRUE(a->SetDestination({7, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-7, 0, 0}));
  const double start = Now();
  while (Now() - start < 30 && (Flat(At(a), {7, 0, 0}) > 0.3f || Flat(At(b), {-7, 0, 0}) > 0.3f)) Frames(1);
  EXPECT_LE(Flat(At(a), {7, 0, 0}), 0.3f);
  EXPECT_LE(Flat(At(b), {-7, 0, 0}), 0.3f);
}

// One standing in that passage with nowhere to go does not hold a walker for good.
TEST_F(NavAgent, AnAgentStandingInAPassageOneAgentWideDoesNotHoldAWalkerForGood) {
  Floor({0, 0, 0}, {20, 20});
  Obstacle({0, 0, 1.6f}, {12, 2, 2}, "WallLeft");
  Obstacle({0, 0, -1.6f}, {12, 2, 2}, "WallRight");
  // Gets no destination, and its pointer is not needed: it only blocks the middle of the passage.
  Agent("Stander", {0, 0, 0});
  engine::NavMeshAgent* walker = Agent("Walker", {-7, 0, 0});
  ASSERT_TRUE(walker->SetDestination({7, 0, 0}));
  const double start = Now();
  while (Now() - start < 30 && Flat(At(walker), {7, 0, 0}) > 0.3f) Frames(1);
  EXPECT_LE(Flat(At(walker), {7, 0, 0}), 0.3f);
}

TEST_F(NavAgent, ACrowdTakesMoreAgentsThanItFirstHadRoomForAndKeepsTheirWays) {
  Floor({0, 0, 0}, {40, 40});
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 150; ++i) {
    // Fifteen agents to a row, 2 apart both ways. i / 15 is an integer division done before the
    // cast and gives the row: agent 17 stands at x = -15 + 2 × 2 = -11 and z = -15 + 1 × 2 = -13.
    const glm::vec3 at(-15 + static_cast<float>(i % 15) * 2, 0, -15 + static_cast<float>(i / 15) * 2);
    agents.push_back(Agent("Walker" + std::to_string(i), at));
    if (i == 10) {
      Frames(1);  // the first ones join and set off before the rest come
      // Gives the eleven agents made so far, 0 to 10, a goal one unit further along z. The ones
      // added later get none, which is why the last check stops at index 10.
      for (engine::NavMeshAgent* a : agents) a->SetDestination(At(a) + glm::vec3(0, 0, 1));
    }
  }
  Frames(1);
  EXPECT_EQ(World().CrowdAgentCount(), 150);
  // Nobody may be left waiting: the crowd has to make room for all the newcomers within the one
  // frame above.
  EXPECT_EQ(World().WaitingAgentCount(), 0);
  for (size_t i = 0; i <= 10; ++i) EXPECT_TRUE(agents[i]->hasPath()) << "kept its destination as the crowd grew";
}

TEST_F(NavAgent, AWalkerKeepsItsPaceWhenTheCrowdMakesRoomForMore) {
  Floor({0, 0, 0}, {40, 40});
  engine::NavMeshAgent* walker = Agent("Walker", {-15, 0, -15});
  walker->SetDestination({15, 0, -15});
  Seconds(2);
  ASSERT_NEAR(glm::length(walker->velocity()), walker->speed, 0.05f);
  // Seven rows of ten, from z = 5 to 17, far from the walker's line at z = -15. Steering round
  // them cannot be what slows it, which leaves the growth of the crowd.
  for (int i = 0; i < 70; ++i)
    Agent("Stander" + std::to_string(i), {-15 + static_cast<float>(i % 10) * 3, 0, 5 + static_cast<float>(i / 10) * 2});
  Frames(1);
  ASSERT_EQ(World().CrowdAgentCount(), 71);
  // Read one frame after the others join, because a walker that had been stopped could be back at
  // full speed a little later.
  EXPECT_GT(glm::length(walker->velocity()), walker->speed * 0.9f) << "walks on without a stop";
}

TEST_F(NavAgent, StoppingDistanceAndIsStoppedHoldTheAgent) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
  agent->stoppingDistance = 2;
  agent->SetDestination({8, 0, 0});
  Seconds(2);
  agent->isStopped = true;
  Frames(1);
  // Compared with exactly 0 after a single frame, so gradual braking would fail.
  EXPECT_EQ(glm::length(agent->velocity()), 0) << "stops on the spot";
  const glm::vec3 held = At(agent);
  Seconds(1);
  EXPECT_EQ(At(agent), held);
  EXPECT_TRUE(agent->hasPath()) << "keeps its way";

  agent->isStopped = false;
  Seconds(8);
  EXPECT_NEAR(Flat(At(agent), {8, 0, 0}), 2, 0.4f) << "resumed and stopped its stopping distance short";
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavAgent, DisablingLeavesTheCrowdAndEnablingRejoinsWhereTheObjectStands) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
  agent->SetDestination({8, 0, 0});
  Seconds(1);
  ASSERT_EQ(World().CrowdAgentCount(), 1);

  // The agent leaves the crowd during this call, as the count is read with no frame in between.
  // Joining again is checked only after a frame has run.
  agent->SetEnabled(false);
  EXPECT_EQ(World().CrowdAgentCount(), 0);
  EXPECT_FALSE(agent->SetDestination({0, 0, 5})) << "a disabled agent takes no destination";
  agent->GetTransform().SetPosition({0, 0, -6});  // carried elsewhere meanwhile
  Seconds(1);
  EXPECT_EQ(At(agent), glm::vec3(0, 0, -6)) << "nothing moves a disabled agent";

  agent->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(World().CrowdAgentCount(), 1);
  EXPECT_LT(Flat(At(agent), {0, 0, -6}), 0.3f) << "joins where it was put";
  WalkUntilNear(agent, {8, 0, 0}, 0.1f, 10);
  EXPECT_LE(Flat(At(agent), {8, 0, 0}), 0.1f) << "and carries on to its destination";
}

TEST_F(NavAgent, WarpAndMovingTheTransformByHandPlaceTheAgentOnTheMesh) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
  Frames(1);
  EXPECT_TRUE(agent->Warp({5, 2, 5}));
  EXPECT_LT(glm::distance(At(agent), glm::vec3(5, 0, 5)), 0.15f) << "put down on the floor";
  // The floor ends at 10, so nothing is near this point. A refused warp must leave the agent where
  // the first one put it.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_LT(glm::distance(At(agent), glm::vec3(5, 0, 5)), 0.15f);

  // No frame runs between this move and SetDestination, so the agent has to pick up its new place
  // from the transform and not set off from (5, 0, 5).
  agent->GetTransform().SetPosition({-5, 0, 5});
  agent->SetDestination({-5, 0, -5});
  Seconds(1);
  // In one second it covers at most about its speed. An agent still at (5, 0, 5) would be 10 away.
  EXPECT_LT(Flat(At(agent), {-5, 0, 5}), agent->speed * 1.1f) << "walked from where it was put";
  EXPECT_LT(At(agent).z, 5);
}

TEST_F(NavAgent, BadInputIsRefusedWithALogLine) {
  Floor({0, 0, 0}, {20, 20});
  engine::NavMeshAgent* agent = Agent("Walker", {0, 0, 0});
  Frames(1);
  LogCapture log;
  // Comparisons such as < and > are false for NaN, so a range check can miss it. It is tried in x
  // for the destination and in y for the warp.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(agent->SetDestination({nan, 0, 0}));
  EXPECT_FALSE(agent->Warp({0, nan, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NAV: [Walker]"));
  Frames(2);
  // Also catches a NaN that got into the position: the distance would then be NaN, and NaN < 0.01
  // is false.
  EXPECT_LT(Flat(At(agent), {0, 0, 0}), 0.01f);

  engine::NavMeshAgent* odd = Agent("Odd", {3, 0, 3});
  // A negative radius is reported but, unlike NaN, does not make the agent refuse its destination.
  odd->radius = -1;
  odd->SetDestination({6, 0, 3});
  Seconds(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NAV: [Odd] needs a radius above 0"));
  EXPECT_LT(Flat(At(odd), {6, 0, 3}), 0.1f) << "walks all the same";
}

}  // namespace
}  // namespace nav_test
