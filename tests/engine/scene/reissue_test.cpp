/*
 * Checks what happens when a tree of live objects is given new ids. Handles taken earlier go empty
 * and owner-bound event subscriptions end, while the objects, their components and their instance
 * ids stay the same. Handles that the tree's own components hold to the tree are carried over, and
 * those to outside objects are kept. The fixture builds a root and a child with one Counter each,
 * so a single call covers two objects and two components.
 */
#include "engine/scene/reissue.h"

#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/host.h"
#include "engine/scene/component_types.h"

namespace {

// Serves as a component to point handles at and as an event receiver whose calls can be counted.
class Counter : public engine::Component {
 public:
  int calls = 0;
  void On() { ++calls; }
};

// Designer references to its own tree and to an outsider.
class ReissueWiring : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> self;
  engine::Handle<Counter> part;
  std::vector<engine::Handle<Counter>> parts;
  engine::Handle<engine::SceneObject> outsider;
  template <class V>
  void Reflect(V& v) {
    // Together the fields cover a handle to an object, one to a component, a list of handles and
    // one that leaves the tree.
    v("self", self);
    v("part", part);
    v("parts", parts);
    v("outsider", outsider);
  }
};
ENGINE_REGISTER_COMPONENT(ReissueWiring);

class ReissuedTree : public ::testing::Test {
 protected:
  // Declared first because the initialisers below run in order and create their objects through
  // it.
  engine::Host host;
  engine::SceneObject* root = host.CreateObject("root");
  engine::SceneObject* child = host.CreateObject("child");
  Counter* rootPart = root->AddComponent<Counter>();
  Counter* childPart = child->AddComponent<Counter>();
  void SetUp() override { child->GetTransform().SetParent(&root->GetTransform()); }
};

TEST_F(ReissuedTree, HandlesTakenBeforeReadEmptyWhileTheObjectsLiveOn) {
  const engine::Handle<engine::SceneObject> oldRoot(root), oldChild(child);
  const engine::Handle<Counter> oldRootPart(rootPart), oldChildPart(childPart);
  const int instanceId = root->InstanceId();
  engine::ReissueIds(*root);
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldChild);
  EXPECT_FALSE(oldRootPart);
  EXPECT_FALSE(oldChildPart);
  // The same objects, reachable again through handles of their new life.
  EXPECT_EQ(engine::Handle<engine::SceneObject>(root).Get(), root);
  EXPECT_EQ(engine::Handle<Counter>(childPart).Get(), childPart);
  // The instance id is separate from the entity id that handles check, and it survives the change.
  EXPECT_EQ(root->InstanceId(), instanceId);
  EXPECT_EQ(root->GetComponent<Counter>(), rootPart);
}

TEST_F(ReissuedTree, TheReferencesATreeKeepsToItselfFollowItIntoItsNewLife) {
  engine::SceneObject* stranger = host.CreateObject("stranger");
  auto* wiring = child->AddComponent<ReissueWiring>();
  wiring->self = root;
  wiring->part = childPart;
  wiring->parts = {rootPart, childPart};
  wiring->outsider = stranger;
  engine::ReissueIds(*root);
  EXPECT_EQ(wiring->self.Get(), root);
  EXPECT_EQ(wiring->part.Get(), childPart);
  ASSERT_EQ(wiring->parts.size(), 2u);
  EXPECT_EQ(wiring->parts[0].Get(), rootPart);
  EXPECT_EQ(wiring->parts[1].Get(), childPart);
  EXPECT_EQ(wiring->outsider.Get(), stranger) << "what lies outside the tree is left alone";
}

TEST_F(ReissuedTree, AnOwnerBoundSubscriptionOfTheLastLifeNeverFiresAgain) {
  engine::Event<> e;
  e.Add(childPart, &Counter::On);
  e.Raise();
  engine::ReissueIds(*root);
  // The owner's old id no longer resolves, so the call count stays at 1 and the entry is dropped
  // from the event.
  e.Raise();
  EXPECT_EQ(childPart->calls, 1);
  EXPECT_EQ(e.Count(), 0u);
  e.Add(childPart, &Counter::On);  // a subscription of the new life works
  e.Raise();
  EXPECT_EQ(childPart->calls, 2);
}

TEST_F(ReissuedTree, AReissuedObjectIsStillDestroyedAsUsual) {
  engine::ReissueIds(*root);
  // Taken after the ids changed, so only the destruction below can empty it.
  const engine::Handle<Counter> current(childPart);
  const size_t live = engine::EntityRegistry::LiveCount();
  host.Destroy(root);
  host.Step(1.0f / 64);
  EXPECT_FALSE(current);
  // Four entities go: the root, the child and their two Counters.
  EXPECT_EQ(engine::EntityRegistry::LiveCount(), live - 4);
}

TEST(EntityRegistry, ReissuingAStaleIdChangesNothing) {
  engine::Host host;
  engine::SceneObject* o = host.CreateObject("o");
  const engine::EntityId first = o->Id();
  o->ReissueId();
  const engine::EntityId second = o->Id();
  // The first id went stale when the object got its second, so it comes back unchanged and the
  // object keeps the second.
  EXPECT_EQ(engine::EntityRegistry::Reissue(first), first);
  EXPECT_EQ(o->Id(), second);
  EXPECT_EQ(engine::EntityRegistry::Resolve(second), o);
}

}  // namespace
