/*
 * Checks that the view keeps its horizontal angle when the screen changes shape. The fixture puts
 * the fit on a virtual camera and lets the brain copy that lens to the screen's camera, so most
 * tests set a screen size, step a frame and read the screen camera. The first frame must run at
 * 1080x1920, because it fixes the width that later shapes are held to.
 */
#include "game/visuals/camera_constant_width.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/camera_brain.h"
#include "game/game_fixture.h"

namespace {

using game::CameraConstantWidth;

class ConstantWidth : public GameTest {
 protected:
  void SetUp() override {
    StartHost();
    host->GetInput().SetScreenSize({1080, 1920});
    // The screen's camera follows the view whose lens the fit drives.
    engine::SceneObject* eye = host->CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    eye->AddComponent<engine::CameraBrain>();
    engine::SceneObject* viewObject = host->CreateObject("View");
    view = viewObject->AddComponent<engine::VirtualCamera>();
    view->lens.fieldOfView = 40;
    fit = viewObject->AddComponent<CameraConstantWidth>();
  }
  // The horizontal view the screen shows now, in degrees.
  float ShownWidth() const { return CameraConstantWidth::CalcHorizontalFov(camera->fieldOfView, camera->Aspect()); }

  engine::Camera* camera = nullptr;
  engine::VirtualCamera* view = nullptr;
  CameraConstantWidth* fit = nullptr;
};

TEST(FovConversion, HorizontalAndVerticalAnglesConvertBothWays) {
  EXPECT_NEAR(CameraConstantWidth::CalcHorizontalFov(90, 1), 90, 1e-4);
  // Half of 60 degrees is 0.5235988 rad, whose tangent 0.577 doubles to 1.155 at aspect 2. The
  // arctangent is 49.1 degrees, so the full angle is about 98.2.
  EXPECT_NEAR(CameraConstantWidth::CalcHorizontalFov(60, 2), 2 * std::atan(std::tan(0.5235988) * 2) * 57.29578, 1e-3);
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(CameraConstantWidth::CalcHorizontalFov(40, 0.5625f), 0.5625f), 40,
              1e-4);
  EXPECT_LT(CameraConstantWidth::CalcVerticalFov(90, 2), 90) << "a wide screen needs less height for the same width";
}

TEST_F(ConstantWidth, BeforeTheFirstFrameTheWidthIsTheDefault) {
  // The width is worked out on the first frame; until then the getter returns 120 and the camera
  // is untouched.
  EXPECT_FLOAT_EQ(fit->HorizontalFov(), 120);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(ConstantWidth, TheFirstFrameTakesTheCameraViewAtTheDesignShape) {
  Frames(1);
  EXPECT_FLOAT_EQ(fit->InitialFov(), 40);
  EXPECT_NEAR(fit->HorizontalFov(), CameraConstantWidth::CalcHorizontalFov(40, 1080.0f / 1920.0f), 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-4) << "the design shape keeps its view";
}

TEST_F(ConstantWidth, EveryPhoneShapeShowsTheDesignWidth) {
  Frames(1);
  const float width = fit->HorizontalFov();
  for (glm::vec2 screen : {glm::vec2(1080, 2340), glm::vec2(1170, 2532), glm::vec2(1536, 2048), glm::vec2(1080, 2400),
                           glm::vec2(1536, 1152)}) {
    host->GetInput().SetScreenSize(screen);
    Frames(1);
    EXPECT_NEAR(ShownWidth(), width, 1e-3) << screen.x << "x" << screen.y;
  }
  host->GetInput().SetScreenSize({1080, 2340});
  Frames(1);
  // Holding the width on 1080x2340 raises the vertical angle from 40 to about 47.8 degrees.
  EXPECT_GT(camera->fieldOfView, 40) << "a taller screen sees more above and below";
}

TEST_F(ConstantWidth, OneKeepsTheHeightAndValuesBetweenBlend) {
  fit->widthOrHeight = 1;
  Frames(1);
  // Changed only after a frame at the design shape, so 40 is the height being kept.
  host->GetInput().SetScreenSize({1080, 2340});
  Frames(1);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-4);

  fit->widthOrHeight = 0.5f;
  Frames(1);
  const float keptWidth = CameraConstantWidth::CalcVerticalFov(fit->HorizontalFov(), 1080.0f / 2340.0f);
  // Halfway between the kept width's 47.8 degrees and the kept height's 40 is about 43.9.
  EXPECT_NEAR(camera->fieldOfView, keptWidth + (40 - keptWidth) * 0.5f, 1e-4);

  fit->widthOrHeight = 3;  // clamped to 1
  Frames(1);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-4);
}

TEST_F(ConstantWidth, WithoutACameraItLeavesTheViewAlone) {
  // Capturing starts before the component is added, so a warning from any of its steps is caught.
  engine::LogCapture log;
  engine::SceneObject* lone = host->CreateObject("NoCamera");
  lone->AddComponent<CameraConstantWidth>();
  Frames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs a virtual camera"));
}

TEST_F(ConstantWidth, ItDrivesTheLensOfItsOwnViewNotTheScreenCamera) {
  host->GetInput().SetScreenSize({1080, 2340});
  Frames(1);
  EXPECT_GT(view->lens.fieldOfView, 40);
  EXPECT_FLOAT_EQ(camera->fieldOfView, view->lens.fieldOfView) << "the brain hands the lens on the same frame";
}

}  // namespace
