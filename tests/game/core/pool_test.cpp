/*
 * Exercises pooling through a small counting component: a pool is filled from a template, copies
 * are taken out, sent back with Destroy and taken again, and the counters and queue length show
 * what happened in between. The fixture builds one manager and one inactive-or-waiting count is
 * read per template, so tests share no pool with each other. Later tests look at what a new life
 * of the same copy must not inherit: handles, event subscriptions and pending delayed returns. The
 * last one drives the return that a level start triggers.
 */
#include <set>

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "game/core/pool_manager.h"
#include "game/progression/game_c.h"
#include "game/progression/pool_generator.h"
#include "host_fixture.h"

namespace pool_test {

// Counts the pool's callbacks. The counters belong to the copy and are not reset on reuse, so they
// add up over its lives: two trips out and back leave returns at 2.
class PooledCoin : public game::PoolObject {
 public:
  int reuses = 0;
  int returns = 0;
  int pings = 0;
  // The base version runs first, so the pool's own reuse work is done before the count goes up.
  void OnObjectReuse() override {
    game::PoolObject::OnObjectReuse();
    ++reuses;
  }
  void OnObjectReturn() override { ++returns; }
  void Ping() { ++pings; }
};
ENGINE_REGISTER_COMPONENT(PooledCoin);

class Pools : public HostTest {
 protected:
  // Members are initialised in the order they are declared, so the object must stand above the
  // manager that is added to it, and the template above its coin.
  engine::SceneObject* managerObject = host.CreateObject("Pools");
  game::PoolManager* manager = managerObject->AddComponent<game::PoolManager>();
  engine::SceneObject* templ = host.CreateObject("Coin");
  PooledCoin* coin = templ->AddComponent<PooledCoin>();
  // The arguments to glm::quat start with w, so this is the identity rotation. The position has
  // three different numbers so that swapped axes would show.
  PooledCoin* Take() { return manager->ReuseObject(*coin, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)); }
};

// The second CreatePool asks for 7 copies of a template that already has a pool. It neither
// resizes that pool nor adds a second holder, so 3 copies remain under one child.
TEST_F(Pools, APoolIsMadeOnceUnderAHolderNamedAfterItsTemplate) {
  manager->CreatePool(*templ, 3);
  manager->CreatePool(*templ, 7);
  EXPECT_EQ(manager->WaitingCount(*templ), 3u);
  ASSERT_EQ(managerObject->GetTransform().ChildCount(), 1u);
  engine::Transform* holder = managerObject->GetTransform().Child(0);
  EXPECT_EQ(holder->Object().Name(), "Coin pool");
  EXPECT_EQ(holder->ChildCount(), 3u);
  for (engine::Transform* c : holder->Children()) EXPECT_FALSE(c->Object().ActiveSelf());
}

TEST_F(Pools, CopiesComeOutInQueueOrderAndGoBackToTheEnd) {
  manager->CreatePool(*templ, 3);
  PooledCoin* a = Take();
  PooledCoin* b = Take();
  PooledCoin* c = Take();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(manager->WaitingCount(*templ), 0u);
  EXPECT_TRUE(a->Object().ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a->reuses, 1);
  // The queue is empty here, so b becomes the sole waiting copy and the next Take must hand out b.
  b->Destroy();
  EXPECT_FALSE(b->Object().ActiveSelf());
  EXPECT_EQ(Take(), b);
  EXPECT_EQ(manager->ReuseObject(*coin, *managerObject)->Object().GetTransform().Parent(),
            &managerObject->GetTransform());
}

// The first Take uses up the only copy; the next two are grown on demand. The warning count is
// read before the lookup of the unpooled coin, so it covers growth alone: two grown copies, one
// warning.
TEST_F(Pools, AnEmptyPoolGrowsByOneAndSaysSoOnce) {
  manager->CreatePool(*templ, 1);
  engine::LogCapture log;
  ASSERT_NE(Take(), nullptr);
  PooledCoin* extra = Take();
  PooledCoin* another = Take();
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(another, nullptr);
  EXPECT_NE(extra, another);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  // A coin whose object never had a pool yields null, not a pool made on the fly.
  engine::Component* unpooled = host.CreateObject("Other")->AddComponent<PooledCoin>();
  EXPECT_EQ(manager->ReuseObject(*static_cast<PooledCoin*>(unpooled), glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(Pools, ADelayedReturnHappensOnceAndReuseRearmsIt) {
  manager->CreatePool(*templ, 2);
  PooledCoin* a = Take();
  a->Destroy(2);
  Seconds(1);
  a->Destroy(2);
  // This brings the clock to 2.03125 s, just past the first deadline at 2 s. Had the second
  // Destroy restarted the delay, the copy would still be active until 3 s.
  Seconds(1.03125);
  EXPECT_FALSE(a->Object().ActiveSelf()) << "back 2 s after the first call";
  EXPECT_EQ(manager->WaitingCount(*templ), 2u);
  Seconds(2);
  EXPECT_EQ(manager->WaitingCount(*templ), 2u) << "the second call added nothing";
  // The untouched copy is at the front of the queue and a went back behind it, so one Take has to
  // clear the way before a comes out again.
  Take();
  PooledCoin* again = Take();
  ASSERT_EQ(again, a);
  EXPECT_FALSE(a->destroyActivated);
  a->Destroy(0.5f);
  Seconds(1);
  EXPECT_FALSE(a->Object().ActiveSelf());
}

// The pool holds a single copy, so the second Take must return the same address. A raw pointer
// cannot tell the two lives apart, while a handle taken in the first life stays empty in the
// second.
TEST_F(Pools, AHandleOfOneLifeReadsEmptyInTheNext) {
  manager->CreatePool(*templ, 1);
  PooledCoin* first = Take();
  const engine::Handle<PooledCoin> taken(first);
  const engine::Handle<engine::SceneObject> takenObject(&first->Object());
  first->Destroy();
  EXPECT_EQ(first->returns, 1);
  EXPECT_FALSE(taken) << "back in its pool, it reads as gone";
  PooledCoin* second = Take();
  ASSERT_EQ(second, first) << "the same copy, in a new life";
  EXPECT_FALSE(taken);
  EXPECT_FALSE(takenObject);
  EXPECT_EQ(engine::Handle<PooledCoin>(second).Get(), second);
  second->Destroy();
  second->Destroy();  // already waiting: not returned twice
  EXPECT_EQ(second->returns, 2);
  EXPECT_EQ(manager->WaitingCount(*templ), 1u);
}

// The first Raise proves the subscription works; the second, after a return and a reuse, must
// leave pings at 1.
TEST_F(Pools, ASubscriptionBoundToACopyDoesNotFireInItsNextLife) {
  manager->CreatePool(*templ, 1);
  engine::Event<> news;
  PooledCoin* copy = Take();
  news.Add(copy, &PooledCoin::Ping);
  news.Raise();
  copy->Destroy();
  ASSERT_EQ(Take(), copy);
  news.Raise();
  EXPECT_EQ(copy->pings, 1);
}

TEST_F(Pools, TheLevelStartReturnSkipsCopiesAlreadyWaiting) {
  host.CreateObject("GameC")->AddComponent<game::GameC>();
  auto* generator = managerObject->AddComponent<game::PoolGenerator>();
  // The entry has to be in place before the first frame, because that is when the generator makes
  // its pools and gathers the copies.
  generator->pools.push_back({"coins", coin, 3});
  Frames(1);
  ASSERT_EQ(generator->poolObjects.size(), 3u) << "the copies below the manager are gathered";
  PooledCoin* used = Take();
  // One copy is out and two are waiting. Returning all three blindly would queue the two again and
  // give 5 instead of 3.
  game::GameC::Instance()->OnLevelStartLoading.Raise(1);
  EXPECT_FALSE(used->Object().ActiveSelf());
  EXPECT_EQ(manager->WaitingCount(*templ), 3u) << "no copy stands in the queue twice";
  // A set drops duplicates, so a size of 3 means three different copies were handed out.
  std::set<PooledCoin*> handedOut{Take(), Take(), Take()};
  EXPECT_EQ(handedOut.size(), 3u);
  // Every copy is in use again, in a new life: the next level start still finds them all.
  game::GameC::Instance()->OnLevelStartLoading.Raise(2);
  EXPECT_EQ(manager->WaitingCount(*templ), 3u);
  for (const auto& h : generator->poolObjects) EXPECT_TRUE(h) << "the gathered list follows its copies";
}

}  // namespace pool_test
