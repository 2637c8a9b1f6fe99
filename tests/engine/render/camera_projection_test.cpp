/*
 * Checks that the camera's mappings between screen and world undo each other. The parameterised
 * tests run for several poses, perspective and orthographic, which the fixture turns into one
 * tagged camera in a fresh host. One goes from screen to ray and back to the screen, the other
 * from world to screen and back. A last plain test pins the directions of the axes, since a round
 * trip would still pass if both mappings were mirrored alike.
 */
#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  bool orthographic;
  glm::vec2 screen;
};

const CameraCase kCameras[] = {
    {"ahead", {0, 0, 0}, {0, 0, 0}, false, {540, 960}},
    {"looking down at the stage", {-12, 14, 30}, {50, 90, 0}, false, {1080, 1920}},
    {"rolled", {3, -2, 5}, {10, -30, 20}, false, {800, 600}},
    {"orthographic", {0, 10, 0}, {90, 0, 0}, true, {540, 960}},
};

class CameraProjectionTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  Host host;
  Camera* camera = nullptr;
  void SetUp() override {
    const CameraCase& c = GetParam();
    host.GetInput().SetScreenSize(c.screen);
    SceneObject* o = host.CreateObject("Camera");
    o->SetTag("MainCamera");
    camera = o->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    o->GetTransform().SetPosition(c.position);
    o->GetTransform().SetEulerAngles(c.euler);
  }
};

TEST_P(CameraProjectionTest, ARayThroughAScreenPointProjectsBackOntoIt) {
  const glm::vec2 size = GetParam().screen;
  for (const glm::vec2 point : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.9f), glm::vec2(0.95f, 0.02f)}) {
    // For (0.1, 0.9) on a 540x960 screen this is pixel (54, 864).
    const glm::vec2 screen = point * size;
    const Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The whole ray must land on one pixel, so the distance must make no difference.
    for (float distance : {1.0f, 7.5f, 40.0f}) {
      const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, screen.x, 0.05f) << "distance " << distance;
      EXPECT_NEAR(back.y, screen.y, 0.05f) << "distance " << distance;
      EXPECT_GT(back.z, 0) << "in front of the camera";
    }
  }
}

TEST_P(CameraProjectionTest, AWorldPointLiesOnTheRayThroughItsScreenPoint) {
  const Transform& t = camera->GetTransform();
  const glm::vec3 world = t.Position() + t.Forward() * 9.0f + t.Right() * 1.5f - t.Up() * 2.0f;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(screen.z, 9.0f, 1e-3f);  // the distance along the view axis
  const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
  const glm::vec3 toWorld = world - ray.origin;
  // Takes away the part of toWorld that runs along the ray, which needs the direction to have unit
  // length; the length of the rest is the point's distance from the ray.
  const glm::vec3 offRay = toWorld - ray.direction * glm::dot(toWorld, ray.direction);
  EXPECT_NEAR(glm::length(offRay), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjectionTest, ::testing::ValuesIn(kCameras),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest takes letters, digits and underscores here, so "looking
                           // down at the stage" becomes "looking_down_at_the_stage".
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(CameraTest, RightOfTheScreenIsRightOfTheCameraAndUpIsUp) {
  Host host;
  host.GetInput().SetScreenSize({540, 960});
  SceneObject* o = host.CreateObject("Camera");
  o->SetTag("MainCamera");
  Camera* camera = o->AddComponent<Camera>();
  // The camera is not moved or turned, so its view axis meets the screen at the middle, (270,
  // 480).
  const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 5});
  const glm::vec3 up = camera->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 270);
  EXPECT_NEAR(right.y, 480, 1e-3f);
  EXPECT_GT(up.y, 480);
  EXPECT_EQ(Camera::Main(), camera);
}

}  // namespace
}  // namespace engine
