/*
 * Checks when the host calls each component hook and in what order, through creation, activation,
 * enabling, parenting and destruction, along with handles, searches, transforms and the component
 * count. Most tests use Recorder components that append "tag.hook" to one shared journal, step
 * some frames and compare the journal with the expected sequence. Activation and enabling call
 * their hooks at once, while start waits for a frame and destruction for the end of one. Tests
 * clear the journal between steps so that each comparison covers one step only.
 */
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "host_fixture.h"

namespace {

// Shared by all recorders, so it shows the order between components as well. It outlives each
// test, which is why SetUp empties it.
std::vector<std::string> journal;

class Recorder : public engine::Component {
 public:
  std::string tag = "r";
  // Runs inside the update walk, after the entry is written, so a test can change the scene in the
  // middle of a frame.
  std::function<void()> onUpdate;

 protected:
  void OnCreate() override { journal.push_back(tag + ".create"); }
  void OnEnable() override { journal.push_back(tag + ".enable"); }
  void OnStart() override { journal.push_back(tag + ".start"); }
  void OnUpdate() override {
    journal.push_back(tag + ".update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override { journal.push_back(tag + ".late"); }
  void OnDisable() override { journal.push_back(tag + ".disable"); }
  void OnDestroy() override { journal.push_back(tag + ".destroy"); }
};

class Lifecycle : public HostTest {
 protected:
  void SetUp() override { journal.clear(); }
  Recorder* Make(const std::string& tag, engine::SceneObject* o = nullptr) {
    if (!o) o = host.CreateObject(tag);
    auto* r = o->AddComponent<Recorder>();
    // AddComponent on an active object has already run create and enable, so those two are
    // recorded under the default tag "r". On an inactive object they come later and carry the
    // given tag.
    r->tag = tag;
    return r;
  }
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
  auto* o = host.CreateObject("a");
  auto* r = o->AddComponent<Recorder>();
  r->tag = "a";
  // Created while active: create and enable at once, start on the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.late"}));
  journal.clear();
  host.Destroy(o);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  // A component marked for destruction gets no further update: this frame records only disable and
  // destroy.
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Recorder* spawner = Make("s");
  bool spawned = false;
  spawner->onUpdate = [&] {
    // Without the flag every later update would spawn another child.
    if (spawned) return;
    spawned = true;
    Make("child");
  };
  Frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.start"), 0);
  journal.clear();
  Frames(1);
  ASSERT_FALSE(journal.empty());
  // A search that finds nothing returns end, so a missing start fails this comparison too.
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "child.start") <
                std::find(journal.begin(), journal.end(), "child.update"),
            true);
}

TEST_F(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
  auto* o = host.CreateObject("sleeper");
  // Has to come before the component is added, or create and enable would run at once.
  o->SetActive(false);
  Make("z", o);
  Frames(2);
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"z.create", "z.enable"}));
  Frames(1);
  EXPECT_EQ(journal[2], "z.start");
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
  auto* parent = host.CreateObject("parent");
  auto* child = host.CreateObject("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  Recorder* r = Make("c", child);
  int ticks = 0;
  // The counter is passed as a parameter instead of being captured: the lambda object is a
  // temporary, and a coroutine that resumes later would read its captures after it is gone. The
  // parameter is kept in the coroutine's own frame.
  r->StartRoutine([](int& t) -> engine::Routine {
    for (;;) {
      ++t;
      co_await engine::NextFrame();
    }
  }(ticks));
  Frames(2);
  // Read from the run instead of fixed, so the test does not depend on which frame the routine
  // first ticks in.
  const int before = ticks;
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  Frames(3);
  EXPECT_EQ(ticks, before) << "a deactivated object's routines are stopped";
  // Activation enables the component again but does not restart its routines; the caller would
  // have to start them anew.
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(ticks, before) << "stopped routines do not come back";
}

TEST_F(Lifecycle, HandlesReadEmptyOnceDestroyed) {
  Recorder* r = Make("h");
  engine::Handle<Recorder> handle(r);
  engine::Handle<engine::SceneObject> object(&r->Object());
  host.Destroy(&r->Object());
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(object);
  // A new object in the reused slot is not mistaken for the old one.
  Make("next");
  EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
  auto* parent = host.CreateObject("parent");
  // The component sits on the child alone, so its handle can only empty if the destruction reaches
  // down the hierarchy.
  Recorder* c = Make("kid", host.CreateObject("kid"));
  c->Object().GetTransform().SetParent(&parent->GetTransform());
  engine::Handle<Recorder> kid(c);
  host.Destroy(parent);
  Frames(1);
  EXPECT_FALSE(kid);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "kid.destroy"), journal.end());
}

TEST_F(Lifecycle, FindsOnlyActiveObjectsByTypeAndTag) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  b->Object().SetTag("Player");
  a->Object().SetActive(false);
  EXPECT_EQ(host.FindObjectOfType<Recorder>(), b);
  // Passing true includes inactive objects, so both are counted.
  EXPECT_EQ(host.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(host.FindWithTag("Player"), &b->Object());
  b->Object().SetActive(false);
  EXPECT_EQ(host.FindWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdatedAndStartsWhenEnabled) {
  Recorder* r = Make("d");
  // Disabled before its first frame, so start has not run yet. It stays due and comes on the first
  // frame after enabling, while create is not repeated.
  r->SetEnabled(false);
  journal.clear();
  Frames(2);
  EXPECT_TRUE(journal.empty());
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"d.enable", "d.start", "d.update", "d.late"}));
}

TEST(Transform, WorldAndLocalFormsAgreeThroughAParentChain) {
  engine::Host host;
  auto* a = host.CreateObject("a");
  auto* b = host.CreateObject("b");
  a->GetTransform().SetPosition({1, 2, 3});
  a->GetTransform().SetEulerAngles({0, 90, 0});
  a->GetTransform().SetLocalScale({2, 2, 2});
  // With false the child keeps its local values instead of its world placement; the next line then
  // sets its local position.
  b->GetTransform().SetParent(&a->GetTransform(), false);
  b->GetTransform().SetLocalPosition({0, 0, 1});
  // World position is (1, 2, 3) plus the local (0, 0, 1), scaled to (0, 0, 2) and turned to (2, 0,
  // 0), which gives (3, 2, 3).
  const glm::vec3 p = b->GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-5);  // +z of a parent turned 90° about y is +x, scaled by 2
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  b->GetTransform().SetParent(nullptr);
  const glm::vec3 kept = b->GetTransform().Position();
  EXPECT_NEAR(glm::distance(kept, p), 0, 1e-5) << "reparenting keeps the world placement";
  // Three different angles make a swapped axis visible. The round trip shows that the two
  // conversions agree with each other, not which rotation order they use.
  const glm::vec3 e = engine::EulerFromQuat(engine::QuatFromEuler({30, 45, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

}  // namespace

namespace {

// Updates only what it is told to, and counts.
class Counter : public engine::Component {
 public:
  int updates = 0;
  int late = 0;

 protected:
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++late; }
};
class Quiet : public engine::Component {};

// A component that overrides no hook must not disturb the order of those around it. This local
// Recorder notes its own address and is separate from the one that writes the journal.
TEST(UpdateWalk, ComponentsWithoutHooksLeaveTheWalkAndTheOthersKeepTheirOrder) {
  engine::Host host;
  std::vector<engine::Component*> seen;
  struct Recorder : engine::Component {
    std::vector<engine::Component*>* seen = nullptr;
    void OnUpdate() override { seen->push_back(this); }
  };
  auto* a = host.CreateObject("a")->AddComponent<Recorder>();
  host.CreateObject("q")->AddComponent<Quiet>();
  auto* b = host.CreateObject("b")->AddComponent<Recorder>();
  // Must be set before the first step, since each update writes through this pointer.
  a->seen = b->seen = &seen;
  auto* counter = host.CreateObject("c")->AddComponent<Counter>();
  host.StepFrames(3, 1.0f / 64);
  EXPECT_EQ(seen, (std::vector<engine::Component*>{a, b, a, b, a, b}));
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(counter->late, 3);
  host.Destroy(&a->Object());
  host.StepFrames(2, 1.0f / 64);
  // Six entries from the three frames, then one from b in each of two more. The destroyed recorder
  // adds none, not even in the frame that frees it.
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen.back(), b);
}

}  // namespace

namespace {

// An object that waits inactive (as in a pool) is out of the walk; back, it
// takes its place in creation order again, also when it comes back mid-walk.
TEST_F(Lifecycle, ObjectsBackFromInactivityKeepTheirPlaceInTheUpdateOrder) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c");
  // Lets all three start first, so no start entries turn up in the sequences below.
  Frames(1);
  b->Object().SetActive(false);
  c->Object().SetActive(false);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.late"}));

  // a brings c back during its update: c comes after a and is updated in this
  // walk; then c brings b back, which comes before the walker: next frame.
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    c->Object().SetActive(true);
  };
  c->onUpdate = [&] {
    c->onUpdate = nullptr;
    b->Object().SetActive(true);
  };
  journal.clear();
  Frames(1);
  // Reactivated behind the walker, b misses this frame's update but still gets its late update,
  // since that walk begins afterwards and again runs in creation order.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.update", "c.enable", "c.update", "b.enable", "a.late", "b.late", "c.late"}));
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
}

TEST_F(Lifecycle, AComponentDisabledByAnEarlierOneIsNotUpdatedThatFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Frames(1);
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    b->SetEnabled(false);
    b->SetEnabled(true);  // back at once: still one update, never two
  };
  journal.clear();
  Frames(1);
  // Disabling and enabling record their hooks at once, in the middle of the update of a, and b
  // then keeps its single turn in the walk.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.disable", "b.enable", "b.update", "a.late", "b.late"}));
  a->onUpdate = [&] { b->Object().SetActive(false); };
  journal.clear();
  Frames(1);
  // Left inactive this time, b loses both its update and its late update for the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.disable", "a.late"}));
}

TEST_F(Lifecycle, TheComponentCountFollowsCreationAndDestruction) {
  // Taken as a baseline so that the test holds whatever the host already contains.
  const size_t before = host.ComponentCount();
  Recorder* a = Make("a");
  // Adds a second component to the same object, so destroying that one object has to take two off
  // the count.
  Make("b", &a->Object());
  EXPECT_EQ(host.ComponentCount(), before + 2);
  host.Destroy(&a->Object());
  Frames(1);
  EXPECT_EQ(host.ComponentCount(), before);
}

}  // namespace
