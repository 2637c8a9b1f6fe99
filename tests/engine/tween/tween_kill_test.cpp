/*
 * Checks the ways a tween can end early: through its handle, by target, by id, all at once, by the
 * loss of its target, or from inside a callback. Tests wrap a tween in Counted to learn which
 * callbacks ran and how often, then step on after the end to show that nothing moves any more.
 * Completing a tween writes the end value and runs OnComplete and OnKill, a plain kill leaves the
 * value and runs only OnKill, and a destroyed target runs neither.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component.h"
#include "engine/tween/transform_tweens.h"
#include "tween_fixture.h"

namespace engine {
namespace {

using TweenKillTest = TweenTest;

class Gauge : public Component {
 public:
  float level = 0;
};

struct Counts {
  int updates = 0, completes = 0, kills = 0;
};

// The callbacks hold counts by reference, so it must outlive the tween. A later OnUpdate takes the
// place of the one set here, which is why the self-completing test below counts its updates
// itself.
Tween Counted(Tween tween, Counts& counts) {
  return tween.OnUpdate([&counts] { ++counts.updates; })
      .OnComplete([&counts] { ++counts.completes; })
      .OnKill([&counts] { ++counts.kills; });
}

TEST_F(TweenKillTest, KillWithAndWithoutCompletion) {
  struct Case {
    bool complete;
    float value;
    int completes;
  };
  // A quarter of the way from 0 to 10 is 2.5. A plain kill leaves x there, while a completing one
  // moves it to 10 first.
  for (const Case& c : {Case{false, 2.5f, 0}, Case{true, 10, 1}}) {
    SCOPED_TRACE(c.complete ? "complete" : "plain");
    float x = 0;
    Counts counts;
    Tween tween = Counted(Linear(x, 10, 1), counts);
    Seconds(0.25);
    tween.Kill(c.complete);
    EXPECT_EQ(x, c.value);
    EXPECT_FALSE(tween.IsActive());
    // More time than the tween had left, so a tween that was still running would show in x.
    Seconds(1);
    EXPECT_EQ(x, c.value);
    EXPECT_EQ(counts.completes, c.completes);
    EXPECT_EQ(counts.kills, 1);
    tween.Kill(true);  // dead tweens ignore it
    EXPECT_EQ(counts.completes, c.completes);
  }
}

TEST_F(TweenKillTest, CompletingATweenStillInItsDelayJumpsToTheEnd) {
  float x = 1;
  Tween tween = Linear(x, 4, 1).SetDelay(5);
  Seconds(1);
  // After 1 s of a 5 s delay the tween has not started, yet completing it skips both the rest of
  // the delay and the whole run.
  tween.Complete();
  EXPECT_EQ(x, 4.0f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenKillTest, KillByTargetLeavesOtherTargetsAlone) {
  SceneObject* a = host.CreateObject("a");
  SceneObject* b = host.CreateObject("b");
  float ax = 0, ay = 0, bx = 0;
  Counts countsA;
  Counted(Linear(ax, 1, 1).SetTarget(a), countsA);
  Linear(ay, 1, 1).SetTarget(a).SetDelay(0.5f);
  Linear(bx, 1, 1).SetTarget(b);
  Seconds(0.25);
  // The second tween is still in its delay and counts all the same.
  EXPECT_EQ(KillTweensOf(a), 2);
  EXPECT_EQ(countsA.kills, 1);
  EXPECT_EQ(countsA.completes, 0);
  Seconds(0.25);
  EXPECT_EQ(ax, 0.25f);
  EXPECT_EQ(ay, 0.0f);
  EXPECT_EQ(bx, 0.5f);
  EXPECT_EQ(KillTweensOf(a), 0) << "already dead";
}

TEST_F(TweenKillTest, KillByTargetWithCompletionAndCompleteTweensOf) {
  // Both calls must act alike: end value written, one completion, one kill, and a returned count
  // of 1.
  for (bool viaComplete : {false, true}) {
    SCOPED_TRACE(viaComplete ? "CompleteTweensOf" : "KillTweensOf(complete)");
    SceneObject* a = host.CreateObject("a");
    float x = 0;
    Counts counts;
    Counted(Linear(x, 6, 1).SetTarget(a), counts);
    Seconds(0.5);
    EXPECT_EQ(viaComplete ? CompleteTweensOf(a) : KillTweensOf(a, true), 1);
    EXPECT_EQ(x, 6.0f);
    EXPECT_EQ(counts.completes, 1);
    EXPECT_EQ(counts.kills, 1);
  }
}

TEST_F(TweenKillTest, KillByTargetFindsTweensMadeThisFrameAndTransformShortcuts) {
  SceneObject* a = host.CreateObject("a");
  Tween move = DoMove(a->GetTransform(), glm::vec3(1), 1);
  // No frame has run since the tween was made, so the search has to cover tweens that have not
  // moved yet. No SetTarget was called either: DoMove makes the transform the target by itself.
  EXPECT_EQ(KillTweensOf(a->GetTransform()), 1);
  EXPECT_FALSE(move.IsActive());
  Seconds(1);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(0));
}

TEST_F(TweenKillTest, KillByIdKillsOnlyThatId) {
  float x = 0, y = 0;
  Linear(x, 1, 1).SetId("pulse");
  Linear(y, 1, 1).SetId(7);
  EXPECT_EQ(KillTweensWithId("pulse"), 1);
  Seconds(0.5);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.5f);
  // The number 7 and the text "7" are the same id. The second argument completes the tween, which
  // takes y from 0.5 to 1.
  EXPECT_EQ(KillTweensWithId("7", true), 1);
  EXPECT_EQ(y, 1.0f);
}

// The setters write through a pointer to the component: were a dead tween
// ever to run, the sanitizer build would catch the write into freed memory.
TEST_F(TweenKillTest, DestroyedTargetEndsItsTweensQuietly) {
  struct Case {
    const char* name;
    bool destroyObject;  // else only the component
    bool immediate;
  };
  const Case cases[] = {{"object", true, false}, {"object at once", true, true}, {"component", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* object = host.CreateObject("owner");
    Gauge* gauge = object->AddComponent<Gauge>();
    Counts counts;
    Tween tween = Counted(
        Tween::To([gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1, 1).SetTarget(gauge),
        counts);
    Seconds(0.25);
    const int updatesBefore = counts.updates;
    if (!c.destroyObject) {
      host.Destroy(gauge);
    } else if (c.immediate) {
      host.DestroyImmediate(object);
    } else {
      host.Destroy(object);
    }
    Seconds(0.5);
    EXPECT_FALSE(tween.IsActive());
    // A deferred destroy may still let the tweens run in the frame that carries it out, hence one
    // more update is allowed.
    EXPECT_LE(counts.updates, updatesBefore + 1) << "at most the frame of a deferred destroy";
    EXPECT_EQ(counts.completes, 0);
    // Losing the target is not a kill in the callbacks' sense, so even OnKill stays silent.
    EXPECT_EQ(counts.kills, 0);
    tween.Kill(true);  // the target is gone: still nothing runs
    EXPECT_EQ(counts.completes, 0);
    // In the component case the owner is still there. It goes here, and the frame below carries
    // out the deferred destroy before the next case starts.
    if (!c.destroyObject) host.Destroy(object);
    Frames(1);
  }
}

TEST_F(TweenKillTest, TargetDestroyedByAnotherTweensCallbackInTheSameFrame) {
  SceneObject* object = host.CreateObject("victim");
  Gauge* gauge = object->AddComponent<Gauge>();
  float x = 0;
  // 0.25 s is 16 frames, so the object is destroyed in the middle of the 16th tween phase, before
  // the victim has its turn.
  Linear(x, 1, 0.25f).OnComplete([&] { host.DestroyImmediate(object); });
  int writes = 0;
  auto write = [gauge, &writes](float v) {
    gauge->level = v;
    ++writes;
  };
  // Placed after the destroying tween, so it runs later in that same phase.
  Tween victim = Tween::To([gauge] { return gauge->level; }, write, 1, 1).SetTarget(object);
  Frames(15);
  EXPECT_EQ(writes, 15);
  // The 16th frame is the one with the destroy. The victim must already be skipped in it, so the
  // count stays at 15 there and in the 16 frames after.
  Frames(1 + 16);
  EXPECT_EQ(writes, 15);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenKillTest, CallbacksMayKillAndMakeTweensWhileTheyRun) {
  float xs[4] = {};
  Tween tweens[4];
  Tween made;
  float madeValue = 0;
  // The first to finish kills one before it and one after it in the list, and makes another.
  tweens[0] = Linear(xs[0], 1, 1);
  // Finishes at 0.5 s. By then the first tween has moved in this frame and stays at 0.5, while the
  // third has not had its turn and is completed to 1.
  tweens[1] = Linear(xs[1], 1, 0.5f).OnComplete([&] {
    tweens[0].Kill();
    tweens[2].Kill(true);
    made = Linear(madeValue, 1, 1);
  });
  tweens[2] = Linear(xs[2], 1, 1);
  tweens[3] = Linear(xs[3], 1, 1);
  Seconds(0.5);
  EXPECT_FALSE(tweens[0].IsActive());
  EXPECT_EQ(xs[0], 0.5f);
  EXPECT_EQ(xs[2], 1.0f);
  EXPECT_EQ(xs[3], 0.5f);
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(madeValue, 0.0f);
  // The fourth tween and the new one. The new one has not moved yet, as it was made during the
  // tween phase.
  EXPECT_EQ(Tweens().ActiveCount(), 2u);
  Seconds(0.5);
  EXPECT_EQ(madeValue, 0.5f);
}

TEST_F(TweenKillTest, KillAllFromACallbackMidPhase) {
  std::vector<float> values(50, 0.0f);
  std::vector<Tween> tweens;
  // Each tween carries the same callback, but only the first to move gets to run it, since that
  // call ends the other 49.
  for (float& v : values) tweens.push_back(Linear(v, 1, 1).OnUpdate([] { Tweens().KillAll(false); }));
  Frames(1);
  int moved = 0;
  for (float v : values) moved += v > 0;
  EXPECT_EQ(moved, 1) << "the first update kills the rest before they move";
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, CompletingItselfFromItsOwnUpdateCompletesOnce) {
  float x = 0;
  Counts counts;
  Tween tween;
  // The lambda refers to the handle declared above, which is assigned before the first frame runs
  // it. Complete makes a last update, which enters this callback again; the second Complete inside
  // it must do nothing.
  tween = Counted(Linear(x, 3, 1), counts).OnUpdate([&] {
    ++counts.updates;
    tween.Complete();
  });
  Frames(3);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(counts.completes, 1);
  EXPECT_EQ(counts.kills, 1);
  EXPECT_EQ(counts.updates, 2) << "the frame's own update, then the one at the end";
}

TEST_F(TweenKillTest, KilledByItsOwnLastUpdateNeverCompletes) {
  float x = 0;
  Counts counts;
  Tween tween;
  // The end value is written exactly, so comparing with 1 finds the last update. It runs before
  // OnComplete, so a kill there still prevents the completion.
  tween = Counted(Linear(x, 1, 0.25f), counts).OnUpdate([&] {
    if (x == 1) tween.Kill();
  });
  Seconds(0.5);
  EXPECT_EQ(counts.completes, 0);
  EXPECT_EQ(counts.kills, 1);
}

TEST_F(TweenKillTest, DeadTweensLetGoOfWhatTheirCallbacksHold) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  float x = 0;
  {
    Tween tween = Linear(x, 1, 0.25f);
    // Holds itself through its own callback: released once it has died.
    tween.OnComplete([tween, held] {});
  }
  // Now only the copy inside the callback keeps the int alive, and that callback also holds a
  // handle to its own tween. The int can go only if the finished tween drops its callbacks.
  held.reset();
  Seconds(0.25);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
