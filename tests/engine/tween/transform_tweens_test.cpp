/*
 * Runs move, jump, rotate, look-at, scale, punch and shake tweens on transforms of a stepped host
 * and checks poses on the way and at the end. A test makes its objects through Make, starts the
 * tweens, steps time with Seconds or Frames from the fixture and then reads the transform back.
 * Positions and scales written straight to their end are compared with ==, while values that pass
 * through a parent's space or through quaternion maths get a small tolerance. The punch wave and
 * the shake path are also checked as plain functions, without a host.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/tween/shake_motions.h"
#include "tween_fixture.h"

namespace engine {
namespace {

class TransformTweensTest : public TweenTest {
 protected:
  // A name may be used again: the loops below make a new "jumper" or "spinner" for each case, so
  // no case starts from the pose the last one left.
  Transform& Make(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    Transform& t = host.CreateObject(name)->GetTransform();
    t.SetLocalPosition(position);
    return t;
  }
};

// The tolerance holds for each component by itself, not for the distance between the points.
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
// The inverse of a times b is the turn that leads from a to b, so its angle tells how far apart
// the two are, whatever the axis.
float AngleBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST_F(TransformTweensTest, MovesEndExactlyInWorldOrLocalSpace) {
  Transform& parent = Make("parent", {10, 0, 0});
  Transform& child = Make("child", {1, 1, 1});
  child.SetParent(&parent, false);
  // The target is a world position: under a parent at x = 10 the child has to end at local (-10,
  // 5, 0). The same numbers given to DoLocalMove below end at world (10, 5, 0).
  DoMove(child, {0, 5, 0}, 1);
  Transform& other = Make("other", {1, 1, 1});
  other.SetParent(&parent, false);
  DoLocalMove(other, {0, 5, 0}, 1);
  Transform& lifted = Make("lifted", {3, 4, 5});
  DoMoveY(lifted, 9, 0.5f).SetEase(Ease::Linear);
  Seconds(0.25);
  // 0.25 s is half of the 0.5 s tween, so y is 4 + (9 - 4) × 0.5 = 6.5.
  EXPECT_EQ(lifted.Position(), glm::vec3(3, 6.5f, 5)) << "the other axes stay";
  Seconds(1);
  EXPECT_TRUE(Near(child.Position(), {0, 5, 0}));
  EXPECT_EQ(other.LocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_EQ(lifted.Position(), glm::vec3(3, 9, 5));
}

TEST_F(TransformTweensTest, JumpArcsAndLandsExactlyOnItsEnd) {
  struct Case {
    int jumps;
    double at;
    float aboveGround;  // height 2, linear
  };
  // The heights fit one parabola per jump, 4 × height × u × (1 - u), with u the progress within
  // that jump. One jump at 0.25 gives 4 × 2 × 0.25 × 0.75 = 1.5; two jumps at 0.25 are at the top
  // of the first; two at 0.5 touch the ground between them; three at 0.5 are at the top of the
  // second.
  const Case cases[] = {{1, 0.5, 2}, {1, 0.25, 1.5f}, {2, 0.25, 2}, {2, 0.5, 0}, {3, 0.5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.jumps << " jumps at " << c.at);
    Transform& t = Make("jumper", {0, 1, 0});
    const glm::vec3 to(4, 3, -8);
    Tween jump = DoJump(t, to, 2, c.jumps, 1).SetEase(Ease::Linear);
    Seconds(c.at);
    // The ground is the straight line from start to end, which itself climbs from y = 1 to y = 3.
    // The arc is measured from this line, not from the starting height.
    const glm::vec3 ground = glm::vec3(0, 1, 0) + (to - glm::vec3(0, 1, 0)) * static_cast<float>(c.at);
    EXPECT_TRUE(Near(t.Position(), ground + glm::vec3(0, c.aboveGround, 0)));
    Seconds(1);
    EXPECT_EQ(t.Position(), to);
    EXPECT_FALSE(jump.IsActive());
  }
}

TEST_F(TransformTweensTest, RelativeJumpAndLocalJump) {
  Transform& parent = Make("parent", {0, 10, 0});
  Transform& t = Make("jumper", {1, 0, 0});
  t.SetParent(&parent, false);
  // With SetRelative the end is an offset from the local start: 1 + 2 = 3 on x. The parent's y of
  // 10 must not leak into it.
  DoLocalJump(t, {2, 0, 0}, 1, 1, 1).SetRelative();
  Seconds(1);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(3, 0, 0));
}

TEST_F(TransformTweensTest, BeyondThreeSixtyTurnsTheFullAngle) {
  struct Case {
    RotateMode mode;
    float turned;
  };
  // Two whole turns end where they began, so the end rotation can't tell the modes apart; only the
  // path can. Fast takes the short way, which here is no turn at all.
  const Case cases[] = {{RotateMode::FastBeyond360, 720}, {RotateMode::LocalAxisAdd, 720}, {RotateMode::Fast, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Transform& t = Make("spinner");
    DoRotate(t, {0, 720, 0}, 1, c.mode).SetEase(Ease::Linear);
    // Adds up the turn about y frame by frame: what a player sees spin.
    float turned = 0;
    glm::vec3 last = t.Forward();
    // 64 frames make up the full second. At 720 degrees a second one frame turns 11.25 degrees,
    // far below the 180 at which the direction of a step would become ambiguous.
    for (int i = 0; i < 64; ++i) {
      Frames(1);
      const glm::vec3 now = t.Forward();
      // For a turn about y the cross product's y is the sine and the dot product the cosine, so
      // atan2 gives a signed angle and a turn backwards would be subtracted.
      turned += glm::degrees(std::atan2(glm::cross(last, now).y, glm::dot(last, now)));
      last = now;
    }
    EXPECT_NEAR(turned, c.turned, 0.01f);
    EXPECT_LT(AngleBetween(t.Rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
  }
}

TEST_F(TransformTweensTest, RotationsReachTheirEnd) {
  Transform& parent = Make("parent");
  parent.SetLocalRotation(QuatFromEuler({0, 90, 0}));
  Transform& world = Make("world");
  world.SetParent(&parent, false);
  // A world rotation: the tween has to make up for the parent's 90 degrees about y, while
  // DoLocalRotate below leaves them in.
  DoRotate(world, {30, 0, 0}, 1);
  Transform& local = Make("local");
  local.SetParent(&parent, false);
  DoLocalRotate(local, {0, 0, 45}, 1);
  Transform& byQuat = Make("quat");
  const glm::quat target = glm::angleAxis(glm::radians(120.0f), glm::normalize(glm::vec3(1, 1, 0)));
  DoRotateQuaternion(byQuat, target, 1);
  Transform& ownAxes = Make("own axes");
  ownAxes.SetParent(&parent, false);
  DoLocalRotate(ownAxes, {90, 0, 0}, 1, RotateMode::LocalAxisAdd);
  Seconds(1);
  EXPECT_LT(AngleBetween(world.Rotation(), QuatFromEuler({30, 0, 0})), 0.01f);
  EXPECT_LT(AngleBetween(local.LocalRotation(), QuatFromEuler({0, 0, 45})), 0.01f);
  EXPECT_LT(AngleBetween(byQuat.Rotation(), target), 0.01f);
  // LocalAxisAdd turns about the object's own axes, so the added turn stands to the right of the
  // parent's rotation; the other order would turn about the world's x.
  EXPECT_LT(AngleBetween(ownAxes.Rotation(), QuatFromEuler({0, 90, 0}) * QuatFromEuler({90, 0, 0})), 0.01f);
}

TEST_F(TransformTweensTest, LookAtTurnsToFaceThePoint) {
  Transform& t = Make("head", {1, 0, 1});
  const glm::vec3 point(-3, 2, 5);
  DoLookAt(t, point, 0.5f);
  Seconds(0.5);
  // The direction is (-4, 2, 4) with length 6, so forward should be about (-0.67, 0.33, 0.67).
  EXPECT_TRUE(Near(t.Forward(), glm::normalize(point - t.Position())));
}

TEST_F(TransformTweensTest, ScaleUniformAndPerAxis) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  DoScale(a, 2.5f, 1).SetEase(Ease::Linear);
  // OutBack shoots past its end on the way, so the exact match below also shows that the last step
  // writes the end value itself.
  DoScale(b, {1, 3, 0}, 1).SetEase(Ease::OutBack);
  Seconds(0.5);
  EXPECT_EQ(a.LocalScale(), glm::vec3(1.75f));
  Seconds(0.5);
  EXPECT_EQ(a.LocalScale(), glm::vec3(2.5f));
  EXPECT_EQ(b.LocalScale(), glm::vec3(1, 3, 0));
}

TEST_F(TransformTweensTest, PunchesSwingOutAndReturnExactly) {
  Transform& t = Make("button", {0, 2, 0});
  t.SetLocalScale(glm::vec3(1.5f));
  const glm::vec3 punch(0.5f, 0.5f, 0);
  // Both punches run on one transform at once. They change different properties, so each must come
  // back to its own start, scale 1.5 and y = 2.
  DoPunchScale(t, punch, 1, 4, 0.5f);
  DoPunchPosition(t, {0, 1, 0}, 1, 6, 0);
  float widest = 0, lowest = 0;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    widest = std::max(widest, t.LocalScale().x - 1.5f);
    lowest = std::min(lowest, t.LocalPosition().y - 2);
  }
  EXPECT_GT(widest, 0.3f);
  EXPECT_LE(widest, 0.5f);
  EXPECT_GE(lowest, 0.0f) << "no elasticity: never back past the start";
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.5f));
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0, 2, 0));
}

TEST(PunchWaveTest, ShapeOfTheSwing) {
  EXPECT_EQ(PunchWave(0, 10, 1), 0.0f);
  EXPECT_EQ(PunchWave(1, 10, 1), 0.0f);
  // The values fit a sine of ten half swings that fades by 1 - t. At 0.05 the first peak gives 1 ×
  // 0.95, at 0.15 the next gives -1 × 0.85, and an elasticity of 0.5 halves only that backward
  // swing to -0.425.
  EXPECT_NEAR(PunchWave(0.05f, 10, 1), 0.95f, 1e-5f);   // first swing, almost full
  EXPECT_NEAR(PunchWave(0.15f, 10, 1), -0.85f, 1e-5f);  // swings back past the start
  EXPECT_NEAR(PunchWave(0.15f, 10, 0.5f), -0.425f, 1e-5f);
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthAndReturnsExactly) {
  Transform& t = Make("camera", {5, 5, 5});
  const glm::vec3 strength(1, 2, 0);
  DoShakePosition(t, 1, strength, 20, 90, false);
  glm::vec3 furthest(0);
  bool moved = false;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    const glm::vec3 offset = t.LocalPosition() - glm::vec3(5);
    furthest = glm::max(furthest, glm::abs(offset));
    // Without this check a shake that stood still would pass the limits below.
    moved = moved || glm::length(offset) > 0.1f;
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(furthest.x, strength.x + 1e-5f);
  EXPECT_LE(furthest.y, strength.y + 1e-5f);
  EXPECT_EQ(furthest.z, 0.0f);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(5));
}

TEST(ShakePathTest, SameSeedSamePathAndItFades) {
  Random random(42);
  // The path draws from the game's random source, so the test puts its own there and can replay
  // the same numbers by seeding it again.
  SetGameRandom(&random);
  const auto first = MakeShakePath(1, glm::vec3(1), 10, 45, true);
  random.Seed(42);
  const auto again = MakeShakePath(1, glm::vec3(1), 10, 45, true);
  // The source is a local variable, so the pointer to it must be cleared before the test returns.
  SetGameRandom(nullptr);
  // Ten shakes in one second, plus the point at the start.
  ASSERT_EQ(first.size(), 11u);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.front(), glm::vec3(0));
  EXPECT_EQ(first.back(), glm::vec3(0));
  // The first and last points are zero vectors, which have no direction to normalize, so the loop
  // leaves them out.
  for (size_t i = 1; i + 1 < first.size(); ++i) {
    EXPECT_NEAR(glm::length(first[i]), 1 - static_cast<float>(i) / 10, 1e-4f) << i;
    // Each shake heads back the other way, within the randomness allowed.
    if (i > 1) {
      // A spread of 45 degrees around straight back means at least 135 degrees between neighbours,
      // and cos 135° is about -0.707.
      EXPECT_LT(glm::dot(glm::normalize(first[i]), glm::normalize(first[i - 1])), -0.7f) << i;
    }
  }
}

TEST_F(TransformTweensTest, ShakeRotationReturnsToTheStart) {
  Transform& t = Make("sign");
  t.SetLocalRotation(QuatFromEuler({0, 30, 0}));
  const glm::quat start = t.LocalRotation();
  DoShakeRotation(t, 0.5f, 20.0f);
  Seconds(0.125);
  EXPECT_GT(AngleBetween(t.LocalRotation(), start), 0.1f);
  Seconds(0.375);
  EXPECT_LT(AngleBetween(t.LocalRotation(), start), 1e-3f);
}

TEST_F(TransformTweensTest, TransformTweensDieWithTheirObject) {
  SceneObject* object = host.CreateObject("gone");
  Tween move = DoMove(object->GetTransform(), {1, 1, 1}, 1);
  Tween shake = DoShakeScale(object->GetTransform(), 1);
  Seconds(0.25);
  host.DestroyImmediate(object);
  Seconds(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TransformTweensTest, DoValueRunsFromTheGivenStart) {
  std::vector<float> seen;
  DoValue(10, 20, 0.0625f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Frames(5);
  // 0.0625 s is four frames, so the fifth adds nothing. The setter first sees 12.5: the start
  // value 10 is not passed to it.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}

}  // namespace
}  // namespace engine
