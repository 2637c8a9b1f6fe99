#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/host.h"

namespace {

// A placement read earlier still holds exactly while the stamp is unchanged.
TEST(TransformStamp, AnyChangeOnTheWayToTheRootGivesANewStamp) {
  engine::Host host;
  engine::Transform& root = host.CreateObject("root")->GetTransform();
  engine::Transform& child = host.CreateObject("child")->GetTransform();
  engine::Transform& other = host.CreateObject("other")->GetTransform();
  child.SetParent(&root);
  uint64_t last = child.WorldStamp();
  const auto changed = [&] {
    const uint64_t now = child.WorldStamp();
    const bool differs = now != last;
    last = now;
    return differs;
  };
  EXPECT_FALSE(changed());
  other.SetPosition({1, 2, 3});
  EXPECT_FALSE(changed()) << "an unrelated object moved";
  root.SetPosition({0, 1, 0});
  EXPECT_TRUE(changed());
  root.SetLocalScale(glm::vec3(2));
  EXPECT_TRUE(changed());
  child.SetLocalRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(changed());
  child.SetParent(&other);
  EXPECT_TRUE(changed());
  root.SetPosition({5, 5, 5});
  EXPECT_FALSE(changed()) << "no longer above it";
  other.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(changed());
  // A pose laid again as it is (a clip holding still) is no change; any part of it differing is.
  const glm::vec3 p = child.LocalPosition(), s = child.LocalScale();
  const glm::quat r = child.LocalRotation();
  child.SetLocalPose(p, r, s);
  EXPECT_FALSE(changed());
  child.SetLocalPose(p, r, s * 2.0f);
  EXPECT_TRUE(changed());
  child.SetLocalPose(p + glm::vec3(0, 1, 0), r, s * 2.0f);
  EXPECT_TRUE(changed());
  EXPECT_EQ(child.LocalPosition(), p + glm::vec3(0, 1, 0));
}

// World placements are kept between reads: every change above a transform,
// however deep and in whatever order, must show in its next read, exactly as
// a placement worked out from its chain of local placements.
TEST(TransformStamp, WorldReadsFollowEveryChangeAboveThemExactly) {
  engine::Host host;
  engine::Transform& root = host.CreateObject("root")->GetTransform();
  engine::Transform& middle = host.CreateObject("middle")->GetTransform();
  engine::Transform& leaf = host.CreateObject("leaf")->GetTransform();
  engine::Transform& elsewhere = host.CreateObject("elsewhere")->GetTransform();
  middle.SetParent(&root);
  leaf.SetParent(&middle);
  leaf.SetLocalPosition({1, 2, 3});
  // Root first, as a parent's world placement times a child's local one.
  const auto fromChain = [&] {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = &leaf; t; t = t->Parent()) chain.insert(chain.begin(), t);
    glm::mat4 m = chain.front()->LocalMatrix();
    for (size_t i = 1; i < chain.size(); ++i) m = m * chain[i]->LocalMatrix();
    return m;
  };
  const std::function<void()> changes[] = {
      [&] {
        root.SetPosition({4, 0, 0});
      },
      [&] {
        middle.SetLocalEulerAngles({0, 90, 0});
      },
      [&] {
        root.SetLocalScale({2, 1, 2});
      },
      [&] {
        elsewhere.SetPosition({0, 7, 0});
      },
      [&] { middle.SetParent(&elsewhere, false); },
      [&] { elsewhere.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0))); },
      [&] { leaf.SetParent(&root, true); },
      [&] {
        root.SetLocalPosition({-3, 1, 2});
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    (void)leaf.Position();  // read, so that a kept value could go stale
    changes[i]();
    const glm::mat4 expected = fromChain();
    EXPECT_EQ(leaf.LocalToWorld(), expected) << "after change " << i;
    EXPECT_EQ(leaf.Position(), glm::vec3(expected[3])) << "after change " << i;
  }
}

}  // namespace
