/*
 * Checks the timing of delayed calls, repeats, interpolations and chains by recording the
 * simulated time, or the values passed, on each callback. Routines run on a holder component and
 * advance as the tests step frames or seconds. Chained steps get special care, since a step that
 * is not the head must wait until it is linked and its predecessor is done. The last tests cover
 * the random and range helpers and waiting for several routines at once.
 */
#include "game/core/timed_routines.h"

#include <vector>

#include "game/core/extensions.h"
#include "host_fixture.h"

namespace {

using game::TimedRoutines;

class Timed : public HostTest {
 public:
  // Public so that a coroutine outside the fixture, holding just a Timed pointer, can read the
  // time.
  double Clock() const { return Now(); }
  engine::Component* holder = host.CreateObject("holder")->AddComponent<engine::Component>();
};

TEST_F(Timed, WaitAndDoAndDoAfterNextFrame) {
  double at = -1;
  int nextFrameCalls = 0;
  TimedRoutines::WaitAndDo(holder, 0.5f, [&] { at = Now(); });
  TimedRoutines::DoAfterNextFrame(holder, [&] { ++nextFrameCalls; });
  // The callback must not run inside the call that schedules it, so the count is still 0 here.
  EXPECT_EQ(nextFrameCalls, 0);
  Frames(1);
  EXPECT_EQ(nextFrameCalls, 1);
  Seconds(1);
  EXPECT_DOUBLE_EQ(at, 0.5);
}

// The counted form waits first and then calls: indices 0, 1 and 2 arrive at 0.5, 1.0 and 1.5 s.
// onEnd shares the time of the last call, with no further interval before it.
TEST_F(Timed, CountedRepeatCallsAtEachIntervalThenEnds) {
  std::vector<std::pair<int, double>> calls;
  double endAt = -1;
  TimedRoutines::Repeat(
      holder, 3, 0.5f, [&](int i) { calls.emplace_back(i, Now()); }, [&] { endAt = Now(); });
  Seconds(3);
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].first, i);
    EXPECT_DOUBLE_EQ(calls[i].second, 0.5 * (i + 1));
  }
  EXPECT_DOUBLE_EQ(endAt, 1.5) << "onEnd right after the third call";
  bool ended = false;
  TimedRoutines::Repeat(
      holder, 0, 1, [](int) {}, [&] { ended = true; });
  EXPECT_TRUE(ended) << "no repetitions: onEnd at once";
}

// Unlike the counted form, this one calls with 0 before it waits, so after 0.5 s at 0.25 s
// intervals there are three calls and not two. Stop freezes the count there.
TEST_F(Timed, EndlessRepeatCallsFirstThenWaits) {
  std::vector<int> calls;
  auto handle = TimedRoutines::Repeat(holder, 0.25f, [&](int i) { calls.push_back(i); });
  EXPECT_EQ(calls, (std::vector<int>{0}));
  Seconds(0.5);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
  handle->Stop();
  Seconds(1);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Timed, LerpEndsExactlyOnTheTargetThenCallsOnEnd) {
  std::vector<float> values;
  float valueAtEnd = -1;
  // onEnd reads the last recorded value, which shows that the target is delivered before the end
  // is announced. Exact comparison is right because the final value must be the target itself, not
  // a rounded blend.
  TimedRoutines::Lerp(
      holder, 1.0f, 0.0f, 10.0f, [&](float v) { values.push_back(v); }, [&] { valueAtEnd = values.back(); });
  Seconds(2);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), 0.0f);
  EXPECT_EQ(values.back(), 10.0f);
  EXPECT_EQ(valueAtEnd, 10.0f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(Timed, PingPongEndsExactlyOnTheStart) {
  std::vector<float> values;
  // The third argument sends the value to the target and back, so the last value is the start, 2.
  TimedRoutines::Settings s(false, 0, true, false, 0, nullptr);
  TimedRoutines::Lerp(
      holder, 0.5f, 2.0f, 4.0f, [&](float v) { values.push_back(v); }, {}, &s);
  Seconds(2);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 2.0f);
  // No frame has to fall exactly on the turning point, so the peak is allowed to miss 4 by up to
  // 0.1.
  EXPECT_NEAR(*std::max_element(values.begin(), values.end()), 4.0f, 0.1f);
}

TEST_F(Timed, DelayWithAnEarlyCallAndAnEaseInOutCurve) {
  std::vector<std::pair<double, float>> calls;
  auto curve = TimedRoutines::EaseInOutCurve();
  // The first argument asks for one call before the delay, the second is the delay of 0.5 s and
  // the last is the curve. The curve is passed by address and must outlive the routine.
  TimedRoutines::Settings s(true, 0.5f, false, false, 0, &curve);
  TimedRoutines::Lerp(
      holder, 1.0f, 0.0f, 1.0f, [&](float v) { calls.emplace_back(Now(), v); }, {}, &s);
  ASSERT_EQ(calls.size(), 1u) << "called once before the delay";
  Seconds(0.25);
  EXPECT_EQ(calls.size(), 1u);
  Seconds(2);
  // Halfway through the pass the ease-in-out curve is at exactly one half.
  for (auto& [t, v] : calls) {
    // The delay ends at 0.5 s and the pass lasts 1 s, so its midpoint is at 1.0 s on the clock.
    if (t == 1.0) {
      EXPECT_FLOAT_EQ(v, 0.5f);
    }
  }
  // The curve is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, well below the 0.25 of
  // a straight line.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
}

TEST_F(Timed, ScaleToWritesOnlyTheNamedAxes) {
  auto* target = host.CreateObject("target");
  // The target scale is 2 on all axes but only Y is named, so X and Z keep their starting 1.
  TimedRoutines::ScaleTo(holder, target->GetTransform(), {2, 2, 2}, 0.5f, TimedRoutines::Axis::Y);
  Seconds(1);
  EXPECT_EQ(target->GetTransform().LocalScale(), glm::vec3(1, 2, 1));
}

TEST_F(Timed, AChainStepStartsAfterThePreviousOneAndItsClosingInterval) {
  double aEnd = -1, bStart = -1;
  // The fifth argument is the closing interval: a pause after the step's own onEnd and before the
  // next step.
  TimedRoutines::Settings withInterval(false, 0, false, false, 0.5f, nullptr);
  auto a = TimedRoutines::Lerp(
      holder, true, 0.5f, 0.0f, 1.0f, [](float) {}, [&] { aEnd = Now(); }, &withInterval);
  auto b = TimedRoutines::Lerp(holder, false, 0.5f, 0.0f, 1.0f, [&](float) {
    if (bStart < 0) bStart = Now();
  });
  Seconds(0.25);
  EXPECT_LT(bStart, 0) << "a non-head step waits to be linked";
  // The link is made while a is still running. It ends at about 0.5 s, its interval lasts until
  // about 1.0 s, and then b may start; the upper bound allows a delay of 2/64 s.
  a->Then(*b);
  Seconds(3);
  ASSERT_GT(aEnd, 0);
  EXPECT_GE(bStart, aEnd + 0.5);
  EXPECT_LE(bStart, aEnd + 0.5 + 2.0 / 64);
}

// Stopping a must not count as finishing it, or b would be started by the link.
TEST_F(Timed, StoppingAChainStepKeepsTheChainFromGoingOn) {
  bool bRan = false;
  auto a = TimedRoutines::Lerp(holder, true, 0.5f, 0.0f, 1.0f, [](float) {});
  auto b = TimedRoutines::Lerp(holder, false, 0.5f, 0.0f, 1.0f, [&](float) { bRan = true; });
  a->Then(*b);
  a->Stop();
  Seconds(2);
  EXPECT_FALSE(bRan);
}

TEST_F(Timed, ExtensionsPickAndShuffleFromTheGameGenerator) {
  std::vector<int> empty;
  // An empty list gives a value-initialised element, 0 or an empty string, instead of reading out
  // of range.
  EXPECT_EQ(game::Extensions::GetRandom(empty), 0);
  std::vector<std::string> none;
  EXPECT_EQ(game::Extensions::GetRandom(none), "");
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  host.GetRandom().Seed(5);
  auto first = items;
  game::Extensions::Shuffle(first);
  host.GetRandom().Seed(5);
  auto second = items;
  game::Extensions::Shuffle(second);
  EXPECT_EQ(first, second) << "a seeded run shuffles the same way";
  // Sorting brings back the original list, so the shuffle neither lost nor doubled an item.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, items);
  const float r = game::Extensions::GetRandom(glm::vec2(2, 3));
  EXPECT_GE(r, 2.0f);
  EXPECT_LE(r, 3.0f);
  EXPECT_TRUE(game::VectorHelper::InRange({0, 0, 0}, {0, 0, 0.99f}, 1));
  // The range is exclusive: a distance equal to the limit is already outside.
  EXPECT_FALSE(game::VectorHelper::InRange({0, 0, 0}, {0, 0, 1}, 1));
}

TEST_F(Timed, WaitAllEndsWhenEveryRoutineHasEnded) {
  // The delay is a parameter and not a capture, because parameters are kept in the coroutine's own
  // frame while captures live in the lambda object.
  auto wait = [](double s) -> engine::Routine { co_await engine::WaitSeconds(s); };
  std::vector<engine::Routine> list;
  list.push_back(wait(0.5));
  list.push_back(wait(0.25));
  double doneAt = -1;
  // This lambda is a temporary that is gone before the routine resumes, so all it needs comes in
  // as parameters. doneAt is passed by reference and lives until the test ends.
  holder->StartRoutine([](engine::Routine all, double& d, Timed* t) -> engine::Routine {
    co_await std::move(all);
    d = t->Clock();
  }(game::Extensions::WaitAll(*holder, std::move(list)), doneAt, this));
  Seconds(1);
  // The waits run side by side, so the total is the longest, 0.5 s, and not the sum of 0.75 s.
  EXPECT_NEAR(doneAt, 0.5, 2.0 / 64);
}

}  // namespace
