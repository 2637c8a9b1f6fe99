/*
 * Checks when a tween moves and by how much: its first frame, delays, time scale, pauses, From and
 * relative ends, easing by curve, and the times it reports. The tests rely on the fixture's frames
 * of 1/64 s, which add up without rounding, so many values are compared with ==. Within a frame,
 * component updates come before the tween phase, which decides whether a new tween moves in that
 * frame or the next. The last tests cover bad settings, an empty handle and a tween made with no
 * host.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "tween_fixture.h"

namespace engine {
namespace {

using TweenTimingTest = TweenTest;

// Makes a linear tween of `value` in its first update.
class TweenStarter : public Component {
 public:
  float value = 0;
  Tween tween;

 protected:
  void OnUpdate() override {
    // OnUpdate runs every frame; without this check each one would start another tween on the same
    // value.
    if (tween.IsValid()) return;
    tween = Tween::To([this] { return value; }, [this](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTimingTest, FirstAdvanceIsTheWholeFrameItWasMadeIn) {
  float x = 0;
  Tween tween = Linear(x, 1, 1);
  EXPECT_EQ(x, 0.0f) << "nothing moves before the tween phase";
  Frames(1);
  EXPECT_EQ(x, 1.0f / 64);
  // 63 frames so far, one short of the full second, so the tween must still be active.
  Frames(62);
  EXPECT_TRUE(tween.IsActive());
  Frames(1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTimingTest, TweenMadeInAnUpdateMovesThatSameFrame) {
  auto* starter = host.CreateObject("starter")->AddComponent<TweenStarter>();
  Frames(1);
  EXPECT_EQ(starter->value, 1.0f / 64);
}

TEST_F(TweenTimingTest, TweenMadeInATweenCallbackWaitsForTheNextFrame) {
  float first = 0, second = 0;
  Tween next;
  // OnComplete runs inside the tween phase, so the tween made here sits out the rest of that phase
  // and has no elapsed time yet.
  Linear(first, 1, 0.25f).OnComplete([&] { next = Linear(second, 1, 1); });
  Seconds(0.25);
  ASSERT_TRUE(next.IsActive());
  EXPECT_EQ(second, 0.0f);
  EXPECT_EQ(next.Elapsed(), 0.0f);
  Frames(1);
  EXPECT_EQ(second, 1.0f / 64);
}

TEST_F(TweenTimingTest, DelayHoldsTheStartUntilItEnds) {
  float x = 0;
  Tween tween = Linear(x, 10, 1).SetDelay(0.25f);
  Frames(8);
  EXPECT_EQ(x, 0.0f);
  x = 5;  // the start is read when the delay is over, not when the tween is made
  Frames(8);
  EXPECT_EQ(x, 5.0f);
  // Elapsed leaves out the delay, so it is still 0 after 16 frames.
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  Seconds(0.5);
  // Half of the way from the 5 read at the end of the delay to 10.
  EXPECT_EQ(x, 7.5f);
  EXPECT_EQ(tween.Elapsed(), 0.5f);
  Seconds(0.5);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, ZeroDurationCompletesOnItsFirstUpdate) {
  float x = 0;
  int completed = 0;
  Tween tween = Linear(x, 3, 0).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, EndsOnTheExactEndValueWithUpdateCompleteKillInOrder) {
  float x = 0.1f;
  EventLog log;
  int updates = 0;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 0.7f, 0.3f)  // OutQuad, not a frame multiple
      .OnStart(log.Note("start"))
      .OnUpdate([&] { ++updates; })
      .OnComplete(log.Note("complete"))
      .OnKill(log.Note("kill"));
  // 64 frames, of which the tween needs 20; the others must add no update.
  Seconds(1);
  EXPECT_EQ(x, 0.7f);
  EXPECT_EQ(updates, 20);  // ceil(0.3 × 64) frames
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTimingTest, ScaledAndRealTime) {
  struct Case {
    float timeScale;
    bool realTime;
    float expected;  // of a linear 0 → 1 s tween after 0.5 s of real time
  };
  const Case cases[] = {{1, false, 0.5f}, {0.5f, false, 0.25f}, {0, false, 0}, {0.5f, true, 0.5f}, {0, true, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << (c.realTime ? " real" : " scaled"));
    // The clock keeps its scale from one case to the next, so each case sets its own.
    host.GetClock().SetTimeScale(c.timeScale);
    float x = 0;
    Tween tween = Linear(x, 1, 1).SetRealTime(c.realTime);
    Seconds(0.5);
    EXPECT_EQ(x, c.expected);
    // The tween writes to x, which is gone after this pass of the loop, so it has to end here
    // while the next case still steps the same host.
    tween.Kill();
  }
}

TEST_F(TweenTimingTest, PausedTweensHoldStill) {
  float x = 0;
  Tween tween = Linear(x, 1, 1);
  Seconds(0.25);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  Seconds(1);
  EXPECT_EQ(x, 0.25f);
  tween.Play();
  // The paused second is not made up for: the tween goes on from 0.25 and reaches 0.5.
  Seconds(0.25);
  EXPECT_EQ(x, 0.5f);
}

TEST_F(TweenTimingTest, FromStartsAtTheGivenValueAtOnceAndRelativeOffsets) {
  struct Case {
    const char* name;
    bool from;
    bool relative;
    float halfway, end;
  };
  // x starts at 2 and the tween is given 6.
  const Case cases[] = {{"to", false, false, 4, 6},
                        {"to relative", false, true, 5, 8},
                        {"from", true, false, 4, 2},
                        {"from relative", true, true, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 2;
    Tween tween = Linear(x, 6, 1);
    if (c.relative) tween.SetRelative();
    if (c.from) {
      // From swaps the two ends and writes the new start at once, so the old value isn't visible
      // until the first frame.
      tween.From();
      EXPECT_EQ(x, c.relative ? 8.0f : 6.0f) << "shown before the first frame";
    }
    Seconds(0.5);
    EXPECT_EQ(x, c.halfway);
    Seconds(0.5);
    EXPECT_EQ(x, c.end);
  }
}

TEST_F(TweenTimingTest, RelativeSetAfterFromStillCounts) {
  float x = 2;
  // From has already put x at 6 when SetRelative arrives. The start must be worked out again from
  // the original 2, giving 8, and the end must stay 2.
  Tween tween = Linear(x, 6, 1).From().SetRelative();
  EXPECT_EQ(x, 8.0f);
  Seconds(1);
  EXPECT_EQ(x, 2.0f);
}

TEST_F(TweenTimingTest, VectorColourAndRotationValues) {
  glm::vec4 colour(1, 0, 0, 1);
  Tween::To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1).SetEase(Ease::Linear);
  glm::quat rotation(1, 0, 0, 0);
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Tween::To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarter, 1).SetEase(Ease::Linear);
  Seconds(0.5);
  EXPECT_EQ(colour, glm::vec4(0.5f, 0, 0.5f, 0.5f));
  // Halfway through a quarter turn, measured from no rotation at all.
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
  Seconds(0.5);
  EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
  EXPECT_EQ(rotation, quarter);
}

TEST_F(TweenTimingTest, CurveEaseShapesTheTween) {
  float x = 0;
  // Up to 10 at the middle and back: the tween ends where it began.
  const AnimationCurve upAndBack({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  // The curve's value is the share of the way from 0 to 10. It ends at 0, so the tween must not be
  // forced to 10 when it completes.
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 10, 1).SetEase(upAndBack);
  Seconds(0.5);
  EXPECT_EQ(x, 10.0f);
  Seconds(0.5);
  EXPECT_EQ(x, 0.0f);

  LogCapture capture;
  Tween tween = Linear(x, 4, 1).SetEase(AnimationCurve());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "curve without keys"));
  Seconds(0.5);
  EXPECT_EQ(x, 2.0f) << "an empty curve keeps the ease it had";
}

TEST_F(TweenTimingTest, ElapsedAndDuration) {
  float x = 0;
  Tween tween = Linear(x, 1, 0.5f).SetLoops(3).SetDelay(0.25f);
  // Three loops of 0.5 s; the delay is not part of it. With false only one loop counts.
  EXPECT_EQ(tween.Duration(), 1.5f);
  EXPECT_EQ(tween.Duration(false), 0.5f);
  Seconds(1);
  // 1 s less the delay of 0.25 s leaves 0.75 s: one full loop and 0.25 s of the second, which is
  // what Elapsed(false) gives.
  EXPECT_EQ(tween.Elapsed(), 0.75f);
  EXPECT_EQ(tween.Elapsed(false), 0.25f);
  EXPECT_TRUE(std::isinf(Linear(x, 1, 1).SetLoops(-1).Duration()));
}

TEST_F(TweenTimingTest, BadSettingsAreLoggedAndMadeSafe) {
  LogCapture capture;
  float x = 0;
  Tween tween = Linear(x, 1, -2).SetDelay(-1).SetLoops(-7);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "duration"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "delay"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "loop count"));
  // One frame is enough to finish, so the negative duration and delay act as 0 and the loop count
  // of -7 does not make the tween endless.
  Frames(1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_TRUE(tween.IsComplete());

  // With nothing to read or write there is still a handle, whose tween runs its time and
  // completes.
  Tween empty = Tween::To(std::function<float()>(), std::function<void(float)>(), 1, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "getter and a setter"));
  Seconds(2);
  EXPECT_TRUE(empty.IsComplete());
}

TEST_F(TweenTimingTest, EmptyHandleIgnoresEverything) {
  Tween none;
  // Each setter on an empty handle returns a handle, so chains work without a check, and the
  // callback must not run even on Kill(true) below.
  none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); });
  none.Kill(true);
  none.Complete();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.Duration(), 0.0f);
  EXPECT_EQ(none.Id(), "");
}

// Uses plain TEST rather than the fixture, because the fixture would bring a host with it.
TEST(TweenWithoutHostTest, IsLoggedAndNeverPlays) {
  LogCapture capture;
  float x = 0;
  Tween tween = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no host"));
  EXPECT_TRUE(tween.IsActive());
  // The cast picks the overload for entities; a null target matches no tween.
  EXPECT_EQ(KillTweensOf(static_cast<const Entity*>(nullptr)), 0);
  // No frames come without a host, but completing by hand still writes the end value.
  tween.Kill(true);
  EXPECT_EQ(x, 1.0f);
}

}  // namespace
}  // namespace engine
