#include <gtest/gtest.h>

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
}

}  // namespace
