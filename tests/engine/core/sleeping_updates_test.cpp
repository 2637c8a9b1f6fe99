#include <string>
#include <vector>

#include "engine/core/host.h"
#include "host_fixture.h"

namespace {

std::vector<std::string> journal;

// Records its frame hooks; falls asleep at the end of an update when asked.
class Napper : public engine::Component {
 public:
  std::string tag = "n";
  bool napAfterUpdate = false;
  std::function<void()> onUpdate;

 protected:
  void OnUpdate() override {
    journal.push_back(tag + ".update");
    if (onUpdate) onUpdate();
    if (napAfterUpdate) SleepUpdates();
  }
  void OnLateUpdate() override { journal.push_back(tag + ".late"); }
};

class SleepingUpdates : public HostTest {
 protected:
  void SetUp() override { journal.clear(); }
  Napper* Make(const std::string& tag, engine::SceneObject* o = nullptr) {
    if (!o) o = host.CreateObject(tag);
    auto* n = o->AddComponent<Napper>();
    n->tag = tag;
    return n;
  }
  // Puts `n` to sleep in this frame's update; the journal starts empty after it.
  void NapOnce(Napper* n) {
    n->napAfterUpdate = true;
    Frames(1);
    n->napAfterUpdate = false;
    journal.clear();
  }
  std::vector<std::string> OneFrame() {
    journal.clear();
    Frames(1);
    return journal;
  }
};

using Journal = std::vector<std::string>;

TEST_F(SleepingUpdates, ASleeperMissesBothWalksUntilWokenAndKeepsItsPlace) {
  Make("a");
  Napper* b = Make("b");
  Frames(1);
  NapOnce(b);
  EXPECT_TRUE(b->UpdatesAsleep());
  EXPECT_EQ(OneFrame(), (Journal{"a.update", "a.late"}));
  EXPECT_EQ(OneFrame(), (Journal{"a.update", "a.late"}));
  b->WakeUpdates();
  EXPECT_FALSE(b->UpdatesAsleep());
  EXPECT_EQ(OneFrame(), (Journal{"a.update", "b.update", "a.late", "b.late"}));
}

// Woken during a walk, it is visited then when it comes after the walker,
// from the next frame on when it comes before: never twice in a frame.
TEST_F(SleepingUpdates, WokenDuringAWalkItIsVisitedOnlyWhereItsOrderSays) {
  Napper* a = Make("a");
  Napper* b = Make("b");
  Napper* c = Make("c");
  Frames(1);
  a->napAfterUpdate = c->napAfterUpdate = true;
  Frames(1);
  a->napAfterUpdate = c->napAfterUpdate = false;
  bool woken = false;
  b->onUpdate = [&] {
    if (woken) return;
    woken = true;
    a->WakeUpdates();
    c->WakeUpdates();
  };
  EXPECT_EQ(OneFrame(), (Journal{"b.update", "c.update", "a.late", "b.late", "c.late"}));
  EXPECT_EQ(OneFrame(), (Journal{"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
}

// Its own placement and any above it are what a resting thing reads; a part
// below it moving (a tweened picture, say) is not.
TEST_F(SleepingUpdates, AMoveOfItsObjectOrOfOneAboveWakesItAMoveBelowDoesNot) {
  engine::SceneObject* parent = host.CreateObject("parent");
  engine::SceneObject* holder = host.CreateObject("holder");
  engine::SceneObject* part = host.CreateObject("part");
  holder->GetTransform().SetParent(&parent->GetTransform());
  part->GetTransform().SetParent(&holder->GetTransform());
  Napper* n = Make("n", holder);
  Frames(1);

  const struct {
    const char* what;
    engine::SceneObject* moved;
    bool wakes;
  } cases[] = {{"its own object", holder, true}, {"its parent", parent, true}, {"its child", part, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NapOnce(n);
    c.moved->GetTransform().SetPosition(c.moved->GetTransform().Position() + glm::vec3(1, 0, 0));
    EXPECT_EQ(!n->UpdatesAsleep(), c.wakes);
    EXPECT_EQ(OneFrame(), c.wakes ? (Journal{"n.update", "n.late"}) : Journal{});
    n->WakeUpdates();
  }
}

// Marks stop at parts already marked: a sleeper that nodded off right after a
// change nobody read must still be woken by the next change above it.
TEST_F(SleepingUpdates, AMoveAboveWakesItEvenWhenItFellAsleepRightAfterAnUnreadMove) {
  engine::SceneObject* parent = host.CreateObject("parent");
  engine::SceneObject* holder = host.CreateObject("holder");
  holder->GetTransform().SetParent(&parent->GetTransform());
  Napper* n = Make("n", holder);
  Frames(1);
  n->onUpdate = [parent] { parent->GetTransform().SetLocalPosition({2, 0, 0}); };
  NapOnce(n);
  n->onUpdate = nullptr;
  ASSERT_TRUE(n->UpdatesAsleep());
  parent->GetTransform().SetLocalPosition({3, 0, 0});
  EXPECT_FALSE(n->UpdatesAsleep());
  EXPECT_EQ(OneFrame(), (Journal{"n.update", "n.late"}));
}

TEST_F(SleepingUpdates, EnabledAgainItStartsAwakeAndAsleepItCanStillBeDisabled) {
  Napper* n = Make("n");
  Frames(1);
  NapOnce(n);
  n->SetEnabled(false);
  EXPECT_FALSE(n->UpdatesAsleep());
  EXPECT_EQ(OneFrame(), Journal{});
  n->SetEnabled(true);
  EXPECT_EQ(OneFrame(), (Journal{"n.update", "n.late"}));

  NapOnce(n);
  n->Object().SetActive(false);
  n->Object().SetActive(true);
  EXPECT_EQ(OneFrame(), (Journal{"n.update", "n.late"}));
}

TEST_F(SleepingUpdates, ASleeperThatIsDestroyedIsNeitherWokenNorUpdatedAgain) {
  Napper* n = Make("n");
  engine::SceneObject* o = &n->Object();
  Frames(1);
  NapOnce(n);
  host.Destroy(o);
  o->GetTransform().SetPosition(glm::vec3(3, 0, 0));  // still answers until the frame ends
  EXPECT_EQ(OneFrame(), Journal{});
  EXPECT_EQ(OneFrame(), Journal{});
}

}  // namespace
