/*
 * Runs tweens on a RenderSettings component and reads its fields back after a counted number of
 * frames. The fixture creates the component on a host object, and stepping the host is what moves
 * the tweens on. Two tables pair tween functions with the members they should write; the later
 * tests stop tweens through the settings pointer or destroy the settings while a tween runs.
 */
#include "engine/render/render_settings_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/host.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// A power of two is exact in floating point, so 64 frames add up to one second with no rounding
// drift.
constexpr float kFrame = 1.0f / 64;

class RenderSettingsTweenTest : public ::testing::Test {
 protected:
  void SetUp() override { settings = host.CreateObject("RenderSettings")->AddComponent<RenderSettings>(); }
  void Frames(int n) { host.StepFrames(n, kFrame); }

  Host host;
  // Lives with its host object, so it must not be used once a test has destroyed that object.
  RenderSettings* settings = nullptr;
};

// The field is read through its own member pointer, so a tween function that wrote to a
// neighbouring field would fail its row.
struct NumberCase {
  const char* name;
  std::function<Tween(RenderSettings&, float, float)> tween;
  float RenderSettings::*field;
};

TEST_F(RenderSettingsTweenTest, FogNumbersMoveByTheTweensTime) {
  const NumberCase cases[] = {
      {"fogStart", TweenFogStart, &RenderSettings::fogStart},
      {"fogEnd", TweenFogEnd, &RenderSettings::fogEnd},
      {"fogDensity", TweenFogDensity, &RenderSettings::fogDensity},
  };
  for (const NumberCase& c : cases) {
    settings->*c.field = 10;
    c.tween(*settings, 30, 1).SetEase(Ease::Linear);
    // A quarter of the second: 10 + (30 - 10) * 0.25 = 15.
    Frames(16);
    EXPECT_FLOAT_EQ(settings->*c.field, 15) << c.name;
    Frames(48);
    EXPECT_FLOAT_EQ(settings->*c.field, 30) << c.name;
  }
}

struct ColourCase {
  const char* name;
  std::function<Tween(RenderSettings&, glm::vec4, float)> tween;
  glm::vec4 RenderSettings::*field;
};

TEST_F(RenderSettingsTweenTest, SkyFogAndAmbientColoursBlend) {
  const ColourCase cases[] = {
      {"fogColor", TweenFogColor, &RenderSettings::fogColor},
      {"skyTop", TweenSkyTop, &RenderSettings::skyTop},
      {"skyHorizon", TweenSkyHorizon, &RenderSettings::skyHorizon},
      {"skyBottom", TweenSkyBottom, &RenderSettings::skyBottom},
      {"skyColor", TweenSkyColor, &RenderSettings::skyColor},
      {"ambientColor", TweenAmbientColor, &RenderSettings::ambientColor},
  };
  for (const ColourCase& c : cases) {
    settings->*c.field = glm::vec4(0, 0, 0, 1);
    c.tween(*settings, glm::vec4(1, 0.5f, 0.25f, 1), 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 seconds. The halved colours are exact binary fractions, which is why plain
    // equality works here.
    Frames(16);
    EXPECT_EQ(settings->*c.field, glm::vec4(0.5f, 0.25f, 0.125f, 1)) << c.name;
    Frames(16);
    EXPECT_EQ(settings->*c.field, glm::vec4(1, 0.5f, 0.25f, 1)) << c.name;
  }
}

TEST_F(RenderSettingsTweenTest, AnyFieldCanBeTweenedByItsMember) {
  settings->renderScale = 1;
  TweenRenderSetting(*settings, &RenderSettings::renderScale, 0.5f, 1).SetEase(Ease::Linear);
  Frames(32);
  EXPECT_FLOAT_EQ(settings->renderScale, 0.75f);
}

TEST_F(RenderSettingsTweenTest, KillingByTheSettingsStopsEveryTweenOfThem) {
  settings->fogEnd = 100;
  settings->fogColor = glm::vec4(0);
  TweenFogEnd(*settings, 200, 1).SetEase(Ease::Linear);
  TweenFogColor(*settings, glm::vec4(1), 1).SetEase(Ease::Linear);
  Frames(32);
  // The count covers both running tweens, and the fields stay where they were at half time: 150
  // and 0.5.
  EXPECT_EQ(KillTweensOf(settings), 2);
  Frames(32);
  EXPECT_FLOAT_EQ(settings->fogEnd, 150);
  EXPECT_EQ(settings->fogColor, glm::vec4(0.5f));

  TweenFogEnd(*settings, 300, 1);
  // No frame has passed since this tween began, so only the completion can have moved the field to
  // 300.
  EXPECT_EQ(KillTweensOf(settings, true), 1);
  EXPECT_FLOAT_EQ(settings->fogEnd, 300) << "killing with completion lands on the end";
}

TEST_F(RenderSettingsTweenTest, DestroyedSettingsEndTheirTweensQuietly) {
  LogCapture log;
  bool completed = false;
  TweenFogDensity(*settings, 0.2f, 1).OnComplete([&completed] { completed = true; });
  Frames(8);
  host.Destroy(&settings->Object());
  // With the 8 frames before, this runs past the 64 the tween needed, so a surviving tween would
  // have completed.
  Frames(80);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
