#include "engine/tween/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// Curves whose keys a search could trip over: one key, keys sharing a time
// (a step, also at either end), keys given out of order, and many keys with uneven gaps.
std::vector<AnimationCurve> AwkwardCurves() {
  return {
      AnimationCurve({{0.5f, 3, 0, 0}}),
      AnimationCurve::Linear(0, 0, 1, 10),
      AnimationCurve({{0, 0, 1, 1}, {0.4f, 20, 10, -5}, {0.4f, 25, 0, 0}, {1.2f, -10, 2, 2}}),
      AnimationCurve({{1, 5, 0, 0}, {0.25f, -2, 3, 3}, {0.5f, 7, -1, 1}}),
      AnimationCurve({{0.2f, 1, 0, 0}, {0.2f, 5, 2, 2}, {0.9f, 2, 0, 0}, {0.9f, -3, 0, 0}}),
      AnimationCurve({{0, 0, 0, 0},
                      {0.05f, 1, 4, 4},
                      {0.1f, -1, 0, 0},
                      {0.7f, 2, -3, 3},
                      {0.71f, 2.5f, 0, 0},
                      {1.3f, 0, 1, -1},
                      {2, 4, 0, 0}}),
  };
}

// The plain reading of a curve: the last key at or before the time, the
// cubic Hermite segment from it to the next, the end values held outside.
float ByScan(const std::vector<Keyframe>& keys, float time) {
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = 0;
  while (keys[i + 1].time <= time) ++i;
  const Keyframe &a = keys[i], &b = keys[i + 1];
  const float span = b.time - a.time, t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Starting from a remembered key must give bit for bit what a plain scan
// gives, whichever way time moves: forward in small steps (the animator's
// case), wrapping round, and jumping anywhere, outside the keys too.
TEST(AnimationCurveTest, EvaluatingFromARememberedKeyGivesWhatAScanGives) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> anywhere(-0.5f, 2.5f);
  for (const AnimationCurve& curve : AwkwardCurves()) {
    std::vector<float> times;
    for (float t = -0.1f; t < 2.2f; t += 1.0f / 64) times.push_back(t);
    for (int pass = 0; pass < 3; ++pass)
      for (float t = 0; t < 1.5f; t += 1.0f / 60) times.push_back(t);
    for (int i = 0; i < 300; ++i) times.push_back(anywhere(random));
    for (const Keyframe& k : curve.Keys()) times.insert(times.end(), {k.time, std::nextafter(k.time, -1.0f)});
    int segment = -7;  // a hint that was never right
    for (const float t : times) {
      ASSERT_EQ(curve.Evaluate(t, segment), ByScan(curve.Keys(), t)) << "at " << t;
      ASSERT_EQ(curve.Evaluate(t), ByScan(curve.Keys(), t)) << "at " << t;
    }
  }
}

TEST(AnimationCurveTest, ATimeThatIsNoNumberHoldsTheFirstValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const AnimationCurve& curve : AwkwardCurves()) {
    int segment = 1;
    EXPECT_EQ(curve.Evaluate(nan), curve.Keys().front().value);
    EXPECT_EQ(curve.Evaluate(nan, segment), curve.Keys().front().value);
  }
  int segment = 0;
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f, segment), 0.0f);
}

}  // namespace
}  // namespace engine
