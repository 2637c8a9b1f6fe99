#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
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

// Changes and reads in any order over a small forest, checked against the
// chain of local placements: a stamp moves exactly when something on the way
// to the root changed, and a world read always matches the chain. Marking
// stops at subtrees already marked, so a read that cleaned only part of a
// subtree, or a move under a marked parent, must not leave a stale value.
TEST(TransformStamp, StampsAndWorldReadsHoldUnderMixedChangesAndReads) {
  engine::Host host;
  std::vector<engine::Transform*> nodes;
  for (int i = 0; i < 10; ++i) nodes.push_back(&host.CreateObject("n" + std::to_string(i))->GetTransform());
  for (int i = 1; i < 10; ++i) nodes[i]->SetParent(nodes[(i - 1) / 2], false);
  std::vector<int> changes(nodes.size(), 0);  // how often each node itself changed
  const auto chainOf = [&](const engine::Transform* t) {
    std::vector<std::pair<const engine::Transform*, int>> chain;
    for (; t; t = t->Parent()) chain.emplace_back(t, changes[std::find(nodes.begin(), nodes.end(), t) - nodes.begin()]);
    return chain;
  };
  const auto fromChain = [&](const engine::Transform* t) {  // root first, as the cache computes it
    std::vector<const engine::Transform*> chain;
    for (; t; t = t->Parent()) chain.insert(chain.begin(), t);
    glm::mat4 m = chain.front()->LocalMatrix();
    for (size_t k = 1; k < chain.size(); ++k) m = m * chain[k]->LocalMatrix();
    return m;
  };
  std::vector<uint64_t> seenStamp(nodes.size());
  std::vector<std::vector<std::pair<const engine::Transform*, int>>> seenChain(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) seenStamp[i] = nodes[i]->WorldStamp(), seenChain[i] = chainOf(nodes[i]);
  std::mt19937 random(7);
  for (int step = 0; step < 2000; ++step) {
    const size_t i = random() % nodes.size(), j = random() % nodes.size();
    switch (random() % 5) {
      case 0: nodes[i]->SetLocalPosition(glm::vec3(static_cast<float>(random() % 7), 1, 0)), ++changes[i]; break;
      case 1: nodes[i]->SetLocalEulerAngles({0, static_cast<float>(random() % 90), 0}), ++changes[i]; break;
      case 2: {
        engine::Transform* parent = random() % 4 ? nodes[j] : nullptr;
        if (parent != nodes[i]->Parent() && !(parent && parent->IsChildOf(nodes[i])))
          nodes[i]->SetParent(parent, random() % 2), ++changes[i];
        break;
      }
      case 3: EXPECT_EQ(nodes[i]->LocalToWorld(), fromChain(nodes[i])) << "step " << step; break;
      case 4: {
        const uint64_t stamp = nodes[i]->WorldStamp();
        const auto chain = chainOf(nodes[i]);
        EXPECT_EQ(stamp != seenStamp[i], chain != seenChain[i]) << "node " << i << ", step " << step;
        seenStamp[i] = stamp, seenChain[i] = chain;
        break;
      }
    }
  }
}

}  // namespace
