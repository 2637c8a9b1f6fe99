/*
 * Checks how tweens repeat: the value at points within the loops, the loop count, and that
 * OnComplete runs once after the last loop rather than after each. Most tests run a linear 0 → 10
 * tween of 1 s, so the expected values follow from the time alone.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tween_fixture.h"

namespace engine {
namespace {

using TweenLoopsTest = TweenTest;

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at1_25, at2_5, end;  // value of a linear 0 → 10, 1 s tween
  int loopsAt2_5;
};

TEST_F(TweenLoopsTest, LoopTypesAndCounts) {
  // At 1.25 s each tween is a quarter into its second loop: restart gives 2.5, yoyo on its way
  // back 10 - 2.5 = 7.5, incremental 10 + 2.5 = 12.5.
  const LoopCase cases[] = {
      {"restart ×3", LoopType::Restart, 3, 2.5f, 5, 10, 2},
      {"yoyo ×2 ends at the start", LoopType::Yoyo, 2, 7.5f, 0, 0, 2},
      {"yoyo ×3 ends at the end", LoopType::Yoyo, 3, 7.5f, 5, 10, 2},
      {"incremental ×3 adds the change each loop", LoopType::Incremental, 3, 12.5f, 25, 30, 2},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    int completed = 0;
    Tween tween = Linear(x, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    Seconds(1.25);
    EXPECT_EQ(x, c.at1_25);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Seconds(1.25);
    EXPECT_EQ(x, c.at2_5);
    EXPECT_EQ(tween.CompletedLoops(), c.loopsAt2_5);
    // Two loops are over at 2 s, three only at 3 s.
    EXPECT_EQ(completed, c.loops == 2 ? 1 : 0);
    Seconds(10);
    EXPECT_EQ(x, c.end);
    EXPECT_EQ(tween.CompletedLoops(), c.loops);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenLoopsTest, YoyoPlaysTheEaseBackwards) {
  float x = 0;
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1, 1).SetLoops(2, LoopType::Yoyo);  // OutQuad
  Seconds(0.25);
  const float out = x;
  Seconds(1.5);  // 0.25 s before the end of the way back
  EXPECT_FLOAT_EQ(x, out);
}

TEST_F(TweenLoopsTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheLoopUnderWay) {
  struct Case {
    LoopType type;
    float completedValue;  // Complete() during the fourth loop (index 3)
  };
  // The fourth loop of a yoyo runs backwards and so ends at 0; the fourth incremental one ends at
  // 4 × 10 = 40.
  for (const Case& c : {Case{LoopType::Restart, 10}, Case{LoopType::Yoyo, 0}, Case{LoopType::Incremental, 40}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float x = 0;
    int completed = 0;
    Tween tween = Linear(x, 10, 1).SetLoops(-1, c.type).OnComplete([&] { ++completed; });
    Seconds(3.5);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.CompletedLoops(), 3);
    tween.Complete();
    EXPECT_EQ(x, c.completedValue);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenLoopsTest, EndlessTweenKeepsExactTimeOverLongRuns) {
  float x = 0;
  Tween tween = Linear(x, 1, 0.5f).SetLoops(-1);
  // 3600.25 s hold 7200.5 loops of 0.5 s. A frame of 1/64 s has an exact binary value, so even
  // after 230416 frames the half loop must come out as exactly 0.5.
  Seconds(3600.25);  // an hour of frames
  EXPECT_EQ(tween.CompletedLoops(), 7200);
  EXPECT_EQ(x, 0.5f);
}

TEST_F(TweenLoopsTest, EndlessLoopsOfAnEmptyTweenPlayOnce) {
  LogCapture capture;
  float x = 0;
  int completed = 0;
  // Loops that take no time could go on forever within a single frame, so the tween plays one loop
  // and logs a warning.
  Linear(x, 1, 0).SetLoops(-1).OnComplete([&] { ++completed; });
  Frames(2);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "never end"));
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine
