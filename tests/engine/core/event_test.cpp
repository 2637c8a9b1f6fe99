/*
 * Checks how Event calls its handlers and how subscriptions end: by connection, by object and
 * method, by Clear, or with the death of a component, a ScopedConnection or the host. The rule
 * behind most cases is that a raise works on the handlers present when it began, so changes made
 * by a handler count from the next raise begun, even a nested one.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/host.h"

namespace {

// Raising writes through the out pointer, so the vector has to outlive the subscriptions.
struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
};

// Never unsubscribes itself, so the event has to notice that the component is gone.
class ListeningComponent : public engine::Component {
 public:
  int calls = 0;
  void On(int) { ++calls; }
};

TEST(Event, HandlersRunInSubscriptionOrderOverASnapshot) {
  engine::Event<int> e;
  std::vector<std::string> out;
  // Declared ahead of the first handler, which captures it by reference and reads it only once the
  // raise has begun.
  engine::Connection second;
  e.Subscribe([&](int v) {
    out.push_back("a" + std::to_string(v));
    e.Unsubscribe(second);                                                   // still runs in this raise
    e.Subscribe([&](int w) { out.push_back("late" + std::to_string(w)); });  // not in this raise
  });
  second = e.Subscribe([&](int v) { out.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
  out.clear();
  e.Raise(2);
  EXPECT_EQ(out[0], "a2");
  EXPECT_EQ(std::count(out.begin(), out.end(), "b2"), 0);
  // The handler added during the first raise is called once here; the one added during this second
  // raise has to wait.
  EXPECT_EQ(std::count(out.begin(), out.end(), "late2"), 1);
}

TEST(Event, RemovingAMemberHandlerRemovesItsLastSubscription) {
  engine::Event<int> e;
  std::vector<std::string> out;
  Listener x{&out, "x"}, y{&out, "y"};
  e.Add(&x, &Listener::On);
  e.Add(&y, &Listener::On);
  e.Add(&x, &Listener::On);
  // From x, y, x the last x goes, which leaves x7, y7. Taking the first would give y7, x7.
  e.Remove(&x, &Listener::On);
  e.Raise(7);
  EXPECT_EQ(out, (std::vector<std::string>{"x7", "y7"}));
  e.Remove(&y, &Listener::On);
  e.Remove(&y, &Listener::On);  // nothing left to remove: no effect
  out.clear();
  e.Raise(8);
  EXPECT_EQ(out, (std::vector<std::string>{"x8"}));
}

TEST(Event, HandlerOfADestroyedComponentIsSkippedAndDropped) {
  engine::Host host;
  engine::Event<int> e;
  auto* c = host.CreateObject("listener")->AddComponent<ListeningComponent>();
  e.Add(c, &ListeningComponent::On);
  e.Raise(1);
  EXPECT_EQ(c->calls, 1);
  host.Destroy(&c->Object());
  // The component is freed at the end of this step, so its call count can't be read after it and
  // the test looks at the event's count instead.
  host.Step(1.0f / 64);
  e.Raise(2);  // must not touch the freed component
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, AHandlerRemovedDuringARaiseIsSkippedByARaiseBegunAfterIt) {
  engine::Event<int> e;
  std::vector<std::string> out;
  engine::Connection last;
  e.Subscribe([&](int v) {
    out.push_back("a" + std::to_string(v));
    // The check on v keeps the nested raise from raising again. The order is a1, then a2 from the
    // inner raise, then b1 when the outer one goes on with its snapshot.
    if (v == 1) {
      e.Unsubscribe(last);
      e.Raise(2);  // begun after the removal: the removed handler is not called
    }
  });
  last = e.Subscribe([&](int v) { out.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "a2", "b1"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, RemovingByMethodDuringARaiseTakesTheLatestSubscriptionStillThere) {
  engine::Event<int> e;
  std::vector<std::string> out;
  Listener x{&out, "x"};
  e.Add(&x, &Listener::On);
  e.Subscribe([&](int) {
    e.Remove(&x, &Listener::On);
    // The first removal has marked the later subscription, so this one must pass over it and take
    // the earlier. Only the lambda is left, hence the count of 1.
    e.Remove(&x, &Listener::On);
  });
  e.Add(&x, &Listener::On);
  e.Raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"x1", "x1"})) << "both still run in the raise that removed them";
  out.clear();
  e.Raise(2);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ClearingDuringARaiseLetsThatRaiseFinish) {
  engine::Event<> e;
  int calls = 0;
  e.Subscribe([&] {
    ++calls;
    // Clears the handler that is running as well, so the raise must keep it alive until it
    // returns.
    e.Clear();
  });
  e.Subscribe([&] { ++calls; });
  e.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(e.Empty());
  e.Raise();
  EXPECT_EQ(calls, 2);
}

TEST(ScopedConnection, EndsItsSubscriptionWhenDestroyedOrAssignedOver) {
  engine::Event<> e;
  int first = 0, second = 0;
  {
    engine::ScopedConnection scoped = e.Subscribe([&] { ++first; });
    e.Raise();
    scoped = e.Subscribe([&] { ++second; });  // the first one ends here
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(e.Empty());
}

TEST(ScopedConnection, MovingHandsTheSubscriptionOverAndReleasingKeepsIt) {
  engine::Event<> e;
  int calls = 0;
  engine::ScopedConnection moved;
  {
    engine::ScopedConnection original = e.Subscribe([&] { ++calls; });
    moved = std::move(original);
    EXPECT_FALSE(original);
  }
  EXPECT_TRUE(moved);
  e.Raise();
  engine::Connection kept;
  {
    engine::ScopedConnection released = e.Subscribe([&] { ++calls; });
    // Release gives up ownership, so the end of this block leaves the subscription in place. The
    // next raise calls both handlers and takes calls from 1 to 3.
    kept = released.Release();
  }
  e.Raise();
  EXPECT_EQ(calls, 3);
  kept.Disconnect();
  kept.Disconnect();  // twice is harmless
  e.Raise();
  EXPECT_EQ(calls, 4);
}

TEST(ScopedConnection, OutlivingItsEventIsSafe) {
  engine::ScopedConnection scoped;
  engine::Connection plain;
  {
    // Lives in an inner block so that it dies before both connections.
    engine::Event<int> e;
    scoped = e.Subscribe([](int) {});
    plain = e.Subscribe([](int) {});
    EXPECT_TRUE(scoped);
  }
  EXPECT_FALSE(scoped) << "its event is gone";
  plain.Disconnect();  // must not touch the freed event
  scoped.Disconnect();
}

TEST(ScopedConnection, ASubscriberDestroyedDuringARaiseEndsItsSubscriptionAfterIt) {
  engine::Event<> e;
  int calls = 0;
  auto holder = std::make_unique<engine::ScopedConnection>();
  // Runs first and destroys the owner of the second subscription, whose handler still gets this
  // one raise.
  e.Subscribe([&] { holder.reset(); });
  *holder = e.Subscribe([&] { ++calls; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, StaticEventsAreClearedWhenAHostIsTornDown) {
  // Outlives the host, and its handler refers to a local of this test, so a subscription left
  // behind would dangle once the test returns.
  static engine::StaticEvent<> anyThing;
  int calls = 0;
  {
    engine::Host host;
    anyThing.Subscribe([&] { ++calls; });
  }
  anyThing.Raise();
  EXPECT_EQ(calls, 0);
}

}  // namespace
