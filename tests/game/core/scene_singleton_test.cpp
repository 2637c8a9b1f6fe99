/*
 * Checks how a scene singleton finds its instance: by registration when the component starts its
 * life, or by a search when it is read earlier. Further tests cover duplicates, missing and
 * destroyed instances and the end of a host, and the last one covers component caching in
 * ImprovedBehaviour.
 */
#include "game/core/scene_singleton.h"

#include "engine/platform/log.h"
#include "game/core/improved_behaviour.h"
#include "host_fixture.h"

namespace {

// The class passes itself as the template argument, so Instance returns a Boss without a cast.
class Boss : public game::SceneSingleton<Boss> {};
class Part : public engine::Component {};

using Singletons = HostTest;

TEST_F(Singletons, TheFirstCreatedIsTheInstanceAndASecondIsLeftAlone) {
  Boss* first = host.CreateObject("first")->AddComponent<Boss>();
  Boss* second = host.CreateObject("second")->AddComponent<Boss>();
  EXPECT_EQ(Boss::Instance(), first);
  Frames(1);
  EXPECT_EQ(Boss::Instance(), first);
  EXPECT_TRUE(engine::Handle<Boss>(second)) << "not destroyed";
}

TEST_F(Singletons, ALookupBeforeCreationFindsTheObject) {
  engine::SceneObject* o = host.CreateObject("boss");
  Boss* boss = nullptr;
  {
    // While the batch is open the lifecycle calls of the new object are held back, so Boss has not
    // registered itself. Registration only reports what is recorded, whereas Instance searches and
    // records what it finds.
    engine::Host::LifecycleBatch batch(host);
    boss = o->AddComponent<Boss>();
    batch.Add(o);
    EXPECT_EQ(Boss::Registration(), nullptr);
    EXPECT_EQ(Boss::Instance(), boss);  // found by search and registered
  }
  EXPECT_EQ(Boss::Registration(), boss);
}

TEST_F(Singletons, AMissingInstanceLogsOnEveryReadAndADestroyedOneIsReplaced) {
  engine::LogCapture log;
  EXPECT_EQ(Boss::Instance(), nullptr);
  EXPECT_EQ(Boss::Instance(), nullptr);
  // A miss is not remembered or silenced: two reads give two errors.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boss MonoSingleton is null"));
  Boss* a = host.CreateObject("a")->AddComponent<Boss>();
  host.Destroy(&a->Object());
  // Destruction needs a frame to complete before a new Boss can take the place of the old one.
  Frames(1);
  Boss* b = host.CreateObject("b")->AddComponent<Boss>();
  EXPECT_EQ(Boss::Instance(), b);
}

// Uses plain TEST because it needs two hosts of its own, one after the other. A registration that
// survived the first would point to a freed component.
TEST(SingletonTeardown, RegistrationsDoNotOutliveTheirHost) {
  {
    engine::Host host;
    host.CreateObject("boss")->AddComponent<Boss>();
  }
  engine::Host next;
  engine::LogCapture log;
  EXPECT_EQ(Boss::Instance(), nullptr);
}

// Remembering a miss would hide a component that is added later, so only a hit may be cached.
TEST_F(Singletons, ImprovedBehaviourCachesHitsButNotMisses) {
  auto* o = host.CreateObject("o");
  auto* b = o->AddComponent<game::ImprovedBehaviour>();
  EXPECT_EQ(b->GetComponent<Part>(), nullptr);
  Part* p = o->AddComponent<Part>();
  EXPECT_EQ(b->GetComponent<Part>(), p) << "a miss is asked again";
  EXPECT_EQ(b->GetComponent<Part>(), p);
}

}  // namespace
