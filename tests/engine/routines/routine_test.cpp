/*
 * Starts coroutines on a component, steps the host frame by frame and checks when each one resumes
 * and what ends it early. The fixture supplies the component that owns the routines and a list of
 * time stamps that a routine can fill as it goes. Some tests check order and timing of waits; the
 * others stop routines by reference, by destroying or deactivating the owning object, or try to
 * start one on an inactive object.
 */
#include "engine/routines/routine.h"

#include <vector>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "host_fixture.h"

namespace {

class Holder : public engine::Component {};

class Routines : public HostTest {
 public:
  // The host comes from the base class, so it is already built when this initialiser uses it.
  Holder* holder = host.CreateObject("holder")->AddComponent<Holder>();
  std::vector<double> stamps;
  void Stamp() { stamps.push_back(Now()); }
};

TEST_F(Routines, RunsAtOnceUpToTheFirstWait) {
  int step = 0;
  // State comes in as a parameter and not as a capture: the lambda is a temporary that is gone
  // before the routine resumes, while parameters are kept in the coroutine's own frame. A
  // reference parameter still needs its target, here a local of the test, to outlive the routine.
  holder->StartRoutine([](int& s) -> engine::Routine {
    s = 1;
    co_await engine::NextFrame();
    s = 2;
  }(step));
  EXPECT_EQ(step, 1);
  Frames(1);
  EXPECT_EQ(step, 2);
}

TEST_F(Routines, ScaledWaitsResumeAtTheFirstFrameAtLeastThatLate) {
  holder->StartRoutine([](Routines* t) -> engine::Routine {
    t->Stamp();
    co_await engine::WaitSeconds(0.5);
    t->Stamp();
    co_await engine::WaitSeconds(0.25);
    t->Stamp();
    co_await engine::WaitSeconds(0);  // never in the same frame
    t->Stamp();
  }(this));
  Seconds(2);
  ASSERT_EQ(stamps.size(), 4u);
  // Half a second is 32 whole frames of 1/64, so the wait ends exactly on a frame; the zero wait
  // further down costs one frame.
  EXPECT_DOUBLE_EQ(stamps[1] - stamps[0], 0.5);
  EXPECT_DOUBLE_EQ(stamps[2] - stamps[1], 0.25);
  EXPECT_DOUBLE_EQ(stamps[3] - stamps[2], 1.0 / 64);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScale) {
  host.GetClock().SetTimeScale(0.5f);
  double realAtEnd = 0, scaledAtEnd = 0;
  holder->StartRoutine([](engine::Host& h, double& real, double& scaled) -> engine::Routine {
    co_await engine::WaitRealSeconds(1);
    // Both readings use the unscaled clock, so they compare directly: 1, then 1 + 1 / 0.5 = 3.
    real = h.GetClock().UnscaledTime();
    co_await engine::WaitSeconds(1);
    scaled = h.GetClock().UnscaledTime();
  }(host, realAtEnd, scaledAtEnd));
  Seconds(4);
  EXPECT_DOUBLE_EQ(realAtEnd, 1.0);
  EXPECT_DOUBLE_EQ(scaledAtEnd, 3.0) << "one scaled second takes two real ones at half speed";
}

TEST_F(Routines, WaitsForConditionsOtherRoutinesAndNestedRoutines) {
  bool flag = false;
  std::vector<int> order;
  auto child = [](std::vector<int>& o) -> engine::Routine {
    co_await engine::WaitSeconds(0.25);
    o.push_back(1);
  };
  engine::RoutineRef first = holder->StartRoutine(child(order));
  // The factory is taken by value so that it lives in this routine's frame; each call to it makes
  // a fresh child.
  holder->StartRoutine([](engine::RoutineRef r, bool& f, std::vector<int>& o, auto makeChild) -> engine::Routine {
    co_await r;
    o.push_back(2);
    co_await engine::WaitUntil([&f] { return f; });
    o.push_back(3);
    co_await makeChild(o);  // a nested routine runs to its end first
    o.push_back(4);
  }(first, flag, order, child));
  Seconds(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  flag = true;
  Seconds(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 4}));
}

TEST_F(Routines, StopByRefAndByDestroyingTheHost) {
  int ticks = 0;
  auto counter = [](int& t) -> engine::Routine {
    for (;;) {
      // The wait comes before the count, so starting the routine adds nothing and three frames
      // give exactly 3.
      co_await engine::NextFrame();
      ++t;
    }
  };
  engine::RoutineRef ref = holder->StartRoutine(counter(ticks));
  Frames(3);
  EXPECT_EQ(ticks, 3);
  holder->StopRoutine(ref);
  EXPECT_FALSE(ref.IsRunning());
  Frames(2);
  EXPECT_EQ(ticks, 3);
  holder->StartRoutine(counter(ticks));
  host.Destroy(&holder->Object());
  Frames(3);
  EXPECT_EQ(ticks, 4) << "it steps in the frame the host is destroyed in, never after";
  EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectStopsCleanly) {
  int after = 0;
  holder->StartRoutine([](Holder* h, int& a) -> engine::Routine {
    co_await engine::NextFrame();
    // The routine is itself running when its object goes inactive, so it still reaches the next
    // wait, but must not be resumed after it.
    h->Object().SetActive(false);
    co_await engine::NextFrame();
    ++a;
  }(holder, after));
  Frames(4);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(host.Routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
  holder->Object().SetActive(false);
  engine::LogCapture log;
  bool ran = false;
  engine::RoutineRef ref = holder->StartRoutine([](bool& r) -> engine::Routine {
    r = true;
    co_return;
  }(ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
