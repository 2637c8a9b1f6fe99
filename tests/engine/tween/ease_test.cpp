#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/easing.h"

namespace engine {
namespace {

std::vector<Ease> AllEases() {
  std::vector<Ease> eases;
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::Flash); ++i)
    eases.push_back(static_cast<Ease>(i));
  return eases;
}

TEST(EaseTest, EveryEaseMapsItsEndsExactlyAndClampsOutside) {
  ASSERT_EQ(AllEases().size(), 32u);
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EaseValue(ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Near the ends every shape is near its end too: no jump at the last frame.
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.05f);
    EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.05f);
  }
}

TEST(EaseTest, InOutShapesPassThroughTheMiddle) {
  for (Ease ease : AllEases()) {
    const std::string name = EaseName(ease);
    if (name.rfind("InOut", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f);
  }
}

// Out is In played backwards: 1 − In(1 − t). A sign or exponent slip breaks it.
TEST(EaseTest, OutMirrorsIn) {
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                           {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                           {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                           {Ease::InCirc, Ease::OutCirc},   {Ease::InElastic, Ease::OutElastic},
                           {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(EaseName(pair[0]));
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
      EXPECT_NEAR(EaseValue(pair[1], t), 1 - EaseValue(pair[0], 1 - t), 1e-5f) << "t=" << t;
  }
}

struct Sample {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownValues) {
  const Sample samples[] = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 1.0f / 3, 0.133975f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, 0.866025f},    {Ease::InBack, 0.5f, -0.0876975f},  {Ease::Flash, 1.0f / 3, 1.0f},
      {Ease::Flash, 2.0f / 3, 0.0f},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(EaseName(s.ease));
    EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 1e-5f) << "t=" << s.t;
  }
}

TEST(EaseTest, OvershootingShapesLeaveTheUnitRange) {
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
  // A bigger overshoot goes further.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, 3.0f), EaseValue(Ease::OutBack, 0.8f));
  // Flash with three visits: at the end after one fifth, back at the start after two.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.2f, 3), 1.0f, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.4f, 3), 0.0f, 1e-5f);
}

TEST(EasingTest, CurveIsReadAcrossItsKeys) {
  const Easing smooth(AnimationCurve::EaseInOut(0, 0, 1, 1));
  EXPECT_EQ(smooth.Evaluate(0), 0.0f);
  EXPECT_EQ(smooth.Evaluate(1), 1.0f);
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t² − 2t³

  // Keys from 2 s to 6 s: the tween's halfway point reads the curve at 4 s.
  const Easing shifted(AnimationCurve::Linear(2, 0, 6, 1));
  EXPECT_NEAR(shifted.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(shifted.Evaluate(1), 1.0f);

  // A curve that comes back to 0 ends the tween where it began.
  const Easing punch(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
  EXPECT_EQ(punch.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(punch.Evaluate(1), 0.0f);
}

TEST(EasingTest, DefaultIsOutQuad) {
  const Easing easing;
  EXPECT_EQ(easing.GetEase(), Ease::OutQuad);
  EXPECT_FLOAT_EQ(easing.Evaluate(0.5f), 0.75f);
}

}  // namespace
}  // namespace engine
