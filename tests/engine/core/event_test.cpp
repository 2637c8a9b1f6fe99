#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.h"

namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
};

class ListeningComponent : public engine::Component {
 public:
  int calls = 0;
  void On(int) { ++calls; }
};

TEST(Event, HandlersRunInSubscriptionOrderOverASnapshot) {
  engine::Event<int> e;
  std::vector<std::string> out;
  engine::Connection second;
  e.Subscribe([&](int v) {
    out.push_back("a" + std::to_string(v));
    e.Unsubscribe(second);                                        // still runs in this raise
    e.Subscribe([&](int w) { out.push_back("late" + std::to_string(w)); });  // not in this raise
  });
  second = e.Subscribe([&](int v) { out.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
  out.clear();
  e.Raise(2);
  EXPECT_EQ(out[0], "a2");
  EXPECT_EQ(std::count(out.begin(), out.end(), "b2"), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), "late2"), 1);
}

TEST(Event, RemovingAMemberHandlerRemovesItsLastSubscription) {
  engine::Event<int> e;
  std::vector<std::string> out;
  Listener x{&out, "x"}, y{&out, "y"};
  e.Add(&x, &Listener::On);
  e.Add(&y, &Listener::On);
  e.Add(&x, &Listener::On);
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
  host.Step(1.0f / 64);
  e.Raise(2);  // must not touch the freed component
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, StaticEventsAreClearedWhenAHostIsTornDown) {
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
