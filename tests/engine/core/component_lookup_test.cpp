#include <vector>

#include "engine/core/host.h"
#include "host_fixture.h"

namespace {

class Base : public engine::Component {};
class Derived : public Base {};
class Other : public engine::Component {};
// An interface a component implements beside Component: the found pointer
// is not the component's own address.
class Talks {
 public:
  virtual ~Talks() = default;
  virtual int Word() const { return 7; }
};
class Speaker : public engine::Component, public Talks {
  int padding_ = 0;
};

using ComponentLookup = HostTest;

TEST_F(ComponentLookup, FindsEveryComponentThatIsTheAskedType) {
  auto* o = host.CreateObject("o");
  auto* derived = o->AddComponent<Derived>();
  auto* speaker = o->AddComponent<Speaker>();
  auto* base = o->AddComponent<Base>();
  // Twice: the second answers come from what the first learnt.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o->GetComponent<engine::Component>(), derived);
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponent<Derived>(), derived);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetComponent<Speaker>(), speaker);
    ASSERT_EQ(o->GetComponent<Talks>(), static_cast<Talks*>(speaker));
    EXPECT_EQ(o->GetComponent<Talks>()->Word(), 7);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
    EXPECT_EQ(derived->GetComponent<const Speaker>(), speaker);
  }
}

TEST_F(ComponentLookup, AnAnswerLearntOnOneTypeIsNotTakenForAnother) {
  auto* plain = host.CreateObject("plain");
  plain->AddComponent<Other>();
  plain->AddComponent<Base>();
  EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
  auto* fancy = host.CreateObject("fancy");
  fancy->AddComponent<Other>();
  auto* derived = fancy->AddComponent<Derived>();
  EXPECT_EQ(fancy->GetComponent<Derived>(), derived);
  EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
}

TEST_F(ComponentLookup, FollowsComponentsAddedAndDestroyed) {
  auto* o = host.CreateObject("o");
  o->AddComponent<Base>();
  EXPECT_EQ(o->GetComponent<Other>(), nullptr);
  auto* other = o->AddComponent<Other>();
  EXPECT_EQ(o->GetComponent<Other>(), other);
  host.Destroy(other);
  EXPECT_EQ(o->GetComponent<Other>(), nullptr) << "a component being destroyed is no longer found";
  Frames(1);
  EXPECT_EQ(o->GetComponent<Other>(), nullptr);
  auto* again = o->AddComponent<Other>();
  EXPECT_EQ(o->GetComponent<Other>(), again);
  EXPECT_EQ(host.FindObjectOfType<Other>(), again);
}

}  // namespace
