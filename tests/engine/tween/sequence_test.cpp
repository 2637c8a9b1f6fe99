/*
 * Plays sequences of tweens on a host clock that the tests step by hand, then checks what each
 * float holds and when each callback ran. Note() makes a callback that stores a name with the
 * clock's time, Part() makes a tween to 1 that leaves such a note on completing, and timed
 * collects the notes in the order they ran, so one comparison covers both order and moment. A
 * sequence is put together before the first step, since one that has started playing refuses new
 * parts. Durations are binary fractions, which lets values be compared exactly.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/platform/log.h"
#include "tween_fixture.h"

namespace engine {
namespace {

using Timed = std::vector<std::pair<std::string, double>>;

class SequenceTest : public TweenTest {
 protected:
  std::function<void()> Note(const std::string& what) {
    // The time is read when the callback runs, not when it is made. It holds a pointer to the
    // fixture, so it may only run while the test does.
    return [this, what] { timed.emplace_back(what, host.GetClock().Time()); };
  }
  Tween Part(float& value, float duration, const std::string& name) {
    // The tween writes into the caller's float, which must stay in scope for as long as the tween
    // can play.
    return Linear(value, 1, duration).OnComplete(Note(name));
  }
  Timed timed;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunInTimelineOrder) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence seq = Sequence::Create();
  // On the timeline A runs 0 to 0.5, B 0 to 0.25, D 0.125 to 0.25, and C 0.75 to 1.25 after the
  // interval. Insert leaves the end where it was, so the length is 1.25.
  seq.Append(Part(a, 0.5f, "A"))
      .Join(Part(b, 0.25f, "B"))  // starts with A
      .AppendInterval(0.25f)
      .AppendCallback(Note("callback"))
      .Append(Part(c, 0.5f, "C"))
      .Insert(0.125f, Part(d, 0.125f, "D"))
      .InsertCallback(0, Note("at zero"));
  seq.OnComplete(Note("sequence"));
  EXPECT_EQ(seq.Duration(), 1.25f);
  Seconds(2);
  // The callback placed at 0 is noted at 1/64, the end of the first frame. B and D end together,
  // and B, both added and started earlier, comes first.
  const Timed expected = {{"at zero", 1.0 / 64}, {"B", 0.25}, {"D", 0.25},       {"A", 0.5},
                          {"callback", 0.75},    {"C", 1.25}, {"sequence", 1.25}};
  EXPECT_EQ(timed, expected);
  EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(SequenceTest, AFrameThatSkipsTheWholeTimelineStillPlaysItInOrder) {
  float a = 0, b = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Part(a, 0.5f, "A")).AppendCallback(Note("between")).Append(Part(b, 0.5f, "B"));
  seq.OnComplete(Note("sequence"));
  // Raises the limit on one frame's time above 5, so a single step passes the whole 1 second
  // timeline.
  host.GetClock().SetMaximumDeltaTime(10);
  host.Step(5);
  ASSERT_EQ(timed.size(), 4u);
  EXPECT_EQ(timed[0].first, "A");
  EXPECT_EQ(timed[1].first, "between");
  EXPECT_EQ(timed[2].first, "B");
  EXPECT_EQ(timed[3].first, "sequence");
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereTheLastEnded) {
  float x = 0;
  Sequence seq = Sequence::Create();
  // The second tween must take its start when it is reached. At 1.5 s it is halfway from 10 to 20,
  // so 15; a start of 0 taken when it was made would give 10.
  seq.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1));
  Seconds(0.5);
  EXPECT_EQ(x, 5.0f);
  Seconds(1);
  EXPECT_EQ(x, 15.0f);
}

TEST_F(SequenceTest, PrependIntervalMovesEverythingLater) {
  float x = 0;
  Sequence seq = Sequence::Create();
  // The interval is added last yet shifts what is already there: the tween moves to 0.25 to 0.75
  // and the callback from 0.5 to 0.75.
  seq.Append(Linear(x, 1, 0.5f)).AppendCallback(Note("end")).PrependInterval(0.25f);
  EXPECT_EQ(seq.Duration(), 0.75f);
  Seconds(0.25);
  EXPECT_EQ(x, 0.0f);
  Seconds(0.25);
  EXPECT_EQ(x, 0.5f);
  Seconds(0.25);
  EXPECT_EQ(timed, (Timed{{"end", 0.75}}));
}

struct SequenceLoopCase {
  const char* name;
  LoopType type;
  float xAt2_25, yAt2_25, xEnd, yEnd;
};

// x: 0 → 10 → 20 by two chained tweens with a callback between them; y: 0 → 1
// alongside the second. Played twice.
TEST_F(SequenceTest, LoopsRestartOrPlayBackAndRunCallbacksEachPass) {
  // One pass lasts 2 s, so 2.25 s is 0.25 s into the second. Restart has x at a quarter of 0 to
  // 10, which is 2.5, and y rewound to 0. Yoyo is back at 1.75 s, where x is 17.5 and y is 0.75.
  const SequenceLoopCase cases[] = {{"restart", LoopType::Restart, 2.5f, 0, 20, 1},
                                    {"yoyo", LoopType::Yoyo, 17.5f, 0.75f, 0, 0}};
  for (const SequenceLoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0, y = 0;
    int between = 0, firstDone = 0, done = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Linear(x, 10, 1).OnComplete([&] { ++firstDone; }))
        .AppendCallback([&] { ++between; })
        .Append(Linear(x, 20, 1))
        .Join(Linear(y, 1, 1));
    seq.SetLoops(2, c.type).OnComplete([&] { ++done; });
    Seconds(2.25);
    EXPECT_EQ(x, c.xAt2_25);
    EXPECT_EQ(y, c.yAt2_25) << "a restart rewinds tweens not yet reached again";
    EXPECT_EQ(seq.CompletedLoops(), 1);
    Seconds(2);
    EXPECT_EQ(x, c.xEnd);
    EXPECT_EQ(y, c.yEnd);
    // The callback between the tweens runs on the backward pass as well, unlike the first tween's
    // OnComplete.
    EXPECT_EQ(between, 2);
    EXPECT_EQ(firstDone, c.type == LoopType::Restart ? 2 : 1) << "completes only going forward";
    EXPECT_EQ(done, 1);
  }
}

TEST_F(SequenceTest, RestartShowsTheFirstStartBeforeAnyTweenIsReachedAgain) {
  float x = 0;
  Sequence seq = Sequence::Create();
  // A pass lasts 1.5 s. The rewind has to undo both tweens, back to 0; undoing only the later one
  // would leave x at 10 during the interval.
  seq.AppendInterval(0.5f).Append(Linear(x, 10, 0.5f)).Append(Linear(x, 20, 0.5f)).SetLoops(2);
  Seconds(1.25);
  EXPECT_EQ(x, 15.0f);
  Seconds(0.5);  // a quarter second into the second loop, still in its interval
  EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, IncrementalLoopsAreRefusedAndRestartInstead) {
  LogCapture capture;
  float x = 0;
  Sequence seq = Sequence::Create();
  // The warning comes from SetLoops itself, before any frame. At 1.5 s a restarted loop gives 5,
  // where an incremental one would give 15.
  seq.Append(Linear(x, 10, 1)).SetLoops(2, LoopType::Incremental);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "incrementally"));
  Seconds(1.5);
  EXPECT_EQ(x, 5.0f);
}

TEST_F(SequenceTest, ChildrenAreDrivenByTheSequenceAlone) {
  float x = 0, y = 0;
  Sequence seq = Sequence::Create();
  Tween child = Linear(x, 1, 1).SetRealTime();
  seq.Append(child).Join(Linear(y, 1, 1));
  child.Pause();
  // The two children are not counted; only the sequence is.
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  Seconds(0.5);
  EXPECT_EQ(x, 0.5f) << "pausing the child does not stop the sequence playing it";
  // With the scale at 0 the sequence stands still, while a real-time tween playing by itself would
  // go on.
  host.GetClock().SetTimeScale(0);
  Seconds(0.5);
  EXPECT_EQ(x, 0.5f) << "the sequence's clock counts, not the child's real-time flag";
}

TEST_F(SequenceTest, NestedSequencePlaysInItsSlot) {
  float x = 0, y = 0;
  Sequence inner = Sequence::Create();
  inner.Append(Linear(x, 1, 0.5f)).AppendCallback(Note("inner end"));
  Sequence outer = Sequence::Create();
  // The inner sequence fills 0.25 to 0.75, so at 0.5 s x is halfway. Both callbacks fall at 0.75,
  // the inner one first.
  outer.Append(Linear(y, 1, 0.25f)).Append(inner).AppendCallback(Note("outer end"));
  EXPECT_EQ(outer.Duration(), 0.75f);
  Seconds(0.5);
  EXPECT_EQ(x, 0.5f);
  Seconds(0.5);
  EXPECT_EQ(timed, (Timed{{"inner end", 0.75}, {"outer end", 0.75}}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
  float x = 0;
  int childKills = 0, childCompletes = 0;
  Sequence seq = Sequence::Create();
  Tween child = Linear(x, 1, 1).OnKill([&] { ++childKills; }).OnComplete([&] { ++childCompletes; });
  seq.Append(child).AppendCallback(Note("never"));
  Seconds(0.5);
  // Killing does not complete: x stays at 0.5, and the callback due at 1 s must not run.
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(childKills, 1);
  EXPECT_EQ(childCompletes, 0);
  Seconds(1);
  EXPECT_EQ(x, 0.5f);
  EXPECT_TRUE(timed.empty());
}

TEST_F(SequenceTest, CompletingPlaysTheRestOfTheTimelineAtOnce) {
  float a = 0, b = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Part(a, 1, "A")).AppendCallback(Note("between")).Append(Part(b, 1, "B")).SetLoops(2);
  seq.OnComplete(Note("sequence"));
  Seconds(0.5);
  // Half of A in the first pass is done. The rest of that pass and the whole second one are played
  // here, callbacks included, before the sequence's own completion.
  seq.Complete();
  std::vector<std::string> names;
  for (const auto& [name, time] : timed) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "between", "B", "A", "between", "B", "sequence"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, CallbackThatKillsOrCompletesTheSequence) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    timed.clear();
    float x = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Linear(x, 1, 0.5f))
        .AppendCallback([&seq, complete] { seq.Kill(complete); })
        .AppendCallback(Note("same time"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("later"));
    seq.OnComplete(Note("sequence"));
    Seconds(2);
    std::vector<std::string> names;
    for (const auto& [name, time] : timed) names.push_back(name);
    if (complete) {
      EXPECT_EQ(names, (std::vector<std::string>{"same time", "later", "sequence"}));
    } else {
      EXPECT_TRUE(names.empty());
    }
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsDroppedQuietly) {
  SceneObject* object = host.CreateObject("dish");
  float x = 0, y = 0;
  // Counts both completion and kill, so 0 means that the dropped child ran neither.
  int childCallbacks = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Linear(x, 1, 1).SetTarget(object).OnComplete([&] { ++childCallbacks; }).OnKill([&] { ++childCallbacks; }))
      .Join(Linear(y, 1, 1))
      .AppendCallback(Note("end"));
  Seconds(0.25);
  host.DestroyImmediate(object);
  Seconds(1);
  EXPECT_EQ(x, 0.25f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(childCallbacks, 0);
  // The sequence keeps its full length without the child, so the end still comes at 1 s.
  EXPECT_EQ(timed, (Timed{{"end", 1.0}}));
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  SceneObject* object = host.CreateObject("coin");
  float x = 0, y = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Linear(x, 1, 1).SetTarget(object)).Join(Linear(y, 1, 1));
  Seconds(0.25);
  // Only the tween of x targets the object, hence 1; passing true takes x straight to its end
  // value.
  EXPECT_EQ(KillTweensOf(object, true), 1);
  EXPECT_EQ(x, 1.0f);
  Seconds(0.25);
  EXPECT_EQ(x, 1.0f) << "the sequence no longer drives it";
  EXPECT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, RefusedPlacementsAreLoggedAndChangeNothing) {
  LogCapture capture;
  float x = 0;
  Tween started = Linear(x, 1, 1);
  Sequence other = Sequence::Create();
  Tween taken = Linear(x, 1, 1);
  other.Append(taken);
  // Sets the free tween playing before it is offered below. seq is made after this frame, so the
  // refusals cannot come from seq having started.
  Frames(1);

  Sequence seq = Sequence::Create();
  seq.Append(Linear(x, 1, 0.5f));
  const std::pair<const char*, std::function<void()>> attempts[] = {
      {"has started playing", [&] { seq.Append(started); }},
      {"already in a sequence", [&] { seq.Append(taken); }},
      {"into itself", [&] { seq.Append(seq); }},
      {"endless loops", [&] { seq.Append(Linear(x, 1, 1).SetLoops(-1)); }},
      {"empty tween", [&] { seq.Join(Tween()); }},
      {"not valid", [&] { seq.Insert(-1, Linear(x, 1, 1)); }},
      {"empty callback", [&] { seq.AppendCallback(nullptr); }},
  };
  for (const auto& [message, attempt] : attempts) {
    SCOPED_TRACE(message);
    // Without this, a message left by an earlier attempt could satisfy the check.
    capture.Clear();
    attempt();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, message));
    EXPECT_EQ(seq.Duration(), 0.5f);
  }
  // This frame starts seq, so even a tween that would otherwise fit is now refused.
  Frames(1);
  capture.Clear();
  seq.Append(Linear(x, 1, 1));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "sequence that has started playing cannot change"));
  EXPECT_EQ(seq.Duration(), 0.5f);

  Sequence none;
  none.Append(Linear(x, 1, 1));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Sequence::Create"));
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
  // With no length, the callback and then the completion both fall in the first frame, at 1/64.
  Sequence seq = Sequence::Create();
  seq.InsertCallback(0, Note("callback")).OnComplete(Note("sequence"));
  Frames(1);
  EXPECT_EQ(timed, (Timed{{"callback", 1.0 / 64}, {"sequence", 1.0 / 64}}));
}

}  // namespace
}  // namespace engine
