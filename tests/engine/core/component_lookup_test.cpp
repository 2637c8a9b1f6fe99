#include <algorithm>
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

// Searches over the whole host answer in the order of the objects and then of
// their components, whatever order the components were added in.
TEST_F(ComponentLookup, HostSearchesByTypeAnswerInObjectOrder) {
  auto* first = host.CreateObject("first");
  auto* second = host.CreateObject("second");
  auto* secondBase = second->AddComponent<Base>();
  auto* firstDerived = first->AddComponent<Derived>();  // added later, to the older object
  auto* firstBase = first->AddComponent<Base>();
  auto* speaker = second->AddComponent<Speaker>();
  EXPECT_EQ(host.FindObjectsOfType<Base>(), (std::vector<Base*>{firstDerived, firstBase, secondBase}));
  EXPECT_EQ(host.FindObjectOfType<Base>(), firstDerived);
  EXPECT_EQ(host.FindObjectsOfType<Talks>(), (std::vector<Talks*>{static_cast<Talks*>(speaker)}));
  EXPECT_EQ(host.FindObjectsOfType<Other>(), std::vector<Other*>{});
  EXPECT_EQ(host.FindObjectOfType<Other>(), nullptr);
  second->SetActive(false);
  EXPECT_EQ(host.FindObjectsOfType<Base>(), (std::vector<Base*>{firstDerived, firstBase}));
  EXPECT_EQ(host.FindObjectsOfType<Base>(true).size(), 3u) << "inactive ones when asked for";
}

// Many destroyed at once leave holes in the host's index that are squeezed
// out later; what is found must stay exactly the live components.
TEST_F(ComponentLookup, HostSearchesFollowManyDestroyedAndAddedAgain) {
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 40; ++i) {
    objects.push_back(host.CreateObject("o"));
    objects.back()->AddComponent<Derived>();
  }
  for (int i = 0; i < 40; i += 3) host.Destroy(objects[static_cast<size_t>(i)]);
  EXPECT_EQ(host.FindObjectsOfType<Derived>().size(), 26u) << "being destroyed is not found";
  Frames(1);
  EXPECT_EQ(host.FindObjectsOfType<Derived>().size(), 26u);
  auto* parent = objects[1];
  parent->GetTransform().SetParent(&objects[2]->GetTransform());
  host.DestroyImmediate(objects[2]);  // takes its child along
  std::vector<Derived*> expected;
  for (int i = 0; i < 40; ++i)
    if (i % 3 != 0 && i != 1 && i != 2) expected.push_back(objects[static_cast<size_t>(i)]->GetComponent<Derived>());
  auto* late = host.CreateObject("late")->AddComponent<Derived>();
  expected.push_back(late);
  EXPECT_EQ(host.FindObjectsOfType<Derived>(), expected);
  auto* removed = objects[4]->GetComponent<Derived>();
  host.Destroy(removed);
  Frames(1);
  expected.erase(std::find(expected.begin(), expected.end(), removed));
  EXPECT_EQ(host.FindObjectsOfType<Derived>(), expected);
}

// The enabled-only search follows enabling, disabling, activation and
// destruction, and answers in object order even when an older component is
// enabled after a newer one.
TEST_F(ComponentLookup, EnabledSearchFollowsEnablingAndKeepsObjectOrder) {
  auto* pool = host.CreateObject("pool");
  auto* first = host.CreateObject("first");
  auto* second = host.CreateObject("second");
  auto* a = first->AddComponent<Derived>();
  auto* b = second->AddComponent<Base>();
  first->GetTransform().SetParent(&pool->GetTransform());
  EXPECT_EQ(host.FindEnabledOfType<Base>(), (std::vector<Base*>{a, b}));
  pool->SetActive(false);
  EXPECT_EQ(host.FindEnabledOfType<Base>(), (std::vector<Base*>{b})) << "under an inactive parent";
  b->SetEnabled(false);
  EXPECT_EQ(host.FindEnabledOfType<Base>(), std::vector<Base*>{});
  EXPECT_EQ(host.FindObjectsOfType<Base>(), (std::vector<Base*>{b})) << "the full search still finds it";
  b->SetEnabled(true);
  pool->SetActive(true);  // the older one comes back last
  EXPECT_EQ(host.FindEnabledOfType<Base>(), (std::vector<Base*>{a, b}));
  EXPECT_EQ(host.FindEnabledOfType<Derived>(), (std::vector<Derived*>{a}));
  host.Destroy(second);
  EXPECT_EQ(host.FindEnabledOfType<Base>(), (std::vector<Base*>{a})) << "being destroyed";
  Frames(1);
  EXPECT_EQ(host.FindEnabledOfType<Base>(), (std::vector<Base*>{a}));
  host.Destroy(a);
  Frames(1);
  EXPECT_EQ(host.FindEnabledOfType<Base>(), std::vector<Base*>{});
}

}  // namespace
