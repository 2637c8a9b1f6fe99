/*
 * Builds a small tree by hand, has engine::InstantiateCopies make several copies in one call, and
 * compares each copy with the original. Kitchen lists its values through Reflect, and ValuesOf
 * turns the recipe into text, so one string comparison covers all of it. Kitchen's OnCreate
 * appends to a static list that shows the order of creation and the values present at that moment.
 * Tally lists a number held outside itself, the case that rules out copying field by field. The
 * static list and number outlive a test, so tests clear or set them first.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/data/json_writer.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "host_fixture.h"

namespace scene_test {
namespace {

enum class Shade { Light, Dark };

struct Step {
  float at = 0;
  std::string label = "step";
  template <class V>
  void Reflect(V& v) {
    v("at", at);
    v("label", label);
  }
};

// Original() gives each field a value other than its default here, so a field the copy missed
// shows up in the text comparison.
struct Recipe {
  int portions = 1;
  Step first;
  std::vector<Step> steps;
  engine::Array<float> weights{0.5f};
  std::optional<Step> garnish;
  // Copying the pointer alone would leave two recipes holding one Step; each copy of a tree must
  // get a Step of its own.
  std::shared_ptr<Step> secret;
  std::map<std::string, glm::vec3> places;
  Shade shade = Shade::Light;
  glm::quat turn{1, 0, 0, 0};
  template <class V>
  void Reflect(V& v) {
    v("portions", portions);
    v("first", first);
    v("steps", steps);
    v("weights", weights);
    v("garnish", garnish);
    v("secret", secret);
    v("places", places);
    v("shade", shade);
    v("turn", turn);
  }
};

std::vector<std::string>& CreationOrder() {
  static std::vector<std::string> order;
  return order;
}

// Values of every kind a designer list holds, and a note of its creation.
class Kitchen : public engine::Component {
 public:
  Recipe recipe;
  engine::Handle<engine::SceneObject> shelf;  // inside the tree
  // Left out of Reflect, so a copy keeps 0 although the original holds 42.
  int runtimeOnly = 0;                        // not a designer value
  template <class V>
  void Reflect(V& v) {
    v("recipe", recipe);
    v("shelf", shelf);
  }

 protected:
  // Notes portions as it is at creation: a copy made before its values arrived would read "Root:1"
  // instead of "Root:4".
  void OnCreate() override { CreationOrder().push_back(Object().Name() + ":" + std::to_string(recipe.portions)); }
};
ENGINE_REGISTER_COMPONENT(Kitchen);

// Lists a value that lives outside the component: it cannot be copied field
// by field, so its trees are built from their description every time.
int& SharedTally() {
  static int tally = 0;
  return tally;
}
class Tally : public engine::Component {
 public:
  int own = 0;
  template <class V>
  void Reflect(V& v) {
    v("own", own);
    v("shared", SharedTally());
  }
};
ENGINE_REGISTER_COMPONENT(Tally);

std::string ValuesOf(const Kitchen& k) {
  engine::JsonWriter w;
  w.Write(k.recipe);
  return w.Text();
}

class TreeCopies : public HostTest {
 protected:
  // A root with a kitchen, a shelf child it refers to, an inactive child and
  // a disabled component.
  engine::SceneObject* Original() {
    engine::SceneObject* root = host.CreateObject("Root");
    root->SetTag("Gate");
    root->SetLayer(5);
    engine::SceneObject* shelf = host.CreateObject("Shelf");
    // Parenting order fixes the child indices the tests read: Shelf is child 0, Hidden is child 1.
    shelf->GetTransform().SetParent(&root->GetTransform(), false);
    shelf->GetTransform().SetLocalPosition({0, 2, 0});
    engine::SceneObject* hidden = host.CreateObject("Hidden");
    hidden->GetTransform().SetParent(&root->GetTransform(), false);
    hidden->SetActive(false);
    Kitchen* k = root->AddComponent<Kitchen>();
    Recipe& r = k->recipe;
    r.portions = 4;
    r.first = {1.5f, "chop"};
    r.steps = {{2, "fry"}, {3.25f, "plate"}};
    r.weights = {1, 2, 3};
    r.garnish = Step{9, "basil"};
    r.secret = std::make_shared<Step>(Step{7, "salt"});
    r.places = {{"oven", {1, 2, 3}}};
    r.shade = Shade::Dark;
    r.turn = glm::quat(0, 1, 0, 0);
    k->shelf = shelf;
    k->runtimeOnly = 42;
    // This second kitchen keeps the default recipe, hence "Shelf:1" in the creation order.
    shelf->AddComponent<Kitchen>()->SetEnabled(false);
    return root;
  }
};

TEST_F(TreeCopies, EveryCopyOfABatchHasTheOriginalsValuesAndShapeAndItsOwnHeldObjects) {
  engine::SceneObject* root = Original();
  // Taken as text before copying, so later changes to a copy cannot alter what is expected.
  const std::string values = ValuesOf(*root->GetComponent<Kitchen>());
  const std::vector<engine::SceneObject*> copies = engine::InstantiateCopies(*root, 4);
  ASSERT_EQ(copies.size(), 4u);
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject& c = *copies[i];
    Kitchen* k = c.GetComponent<Kitchen>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(ValuesOf(*k), values);
    EXPECT_EQ(k->runtimeOnly, 0) << "only designer values are copied";
    EXPECT_EQ(c.Tag(), "Gate");
    EXPECT_EQ(c.Layer(), 5);
    ASSERT_EQ(c.GetTransform().ChildCount(), 2u);
    engine::SceneObject& shelf = c.GetTransform().Child(0)->Object();
    EXPECT_EQ(k->shelf.Get(), &shelf) << "its own shelf";
    EXPECT_EQ(shelf.GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    EXPECT_FALSE(shelf.GetComponent<Kitchen>()->Enabled());
    EXPECT_FALSE(c.GetTransform().Child(1)->Object().ActiveSelf());
    ASSERT_TRUE(k->recipe.secret);
    // Compares with every earlier copy, so four copies give 0 + 1 + 2 + 3 = 6 pairs.
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(k->recipe.secret.get(), copies[j]->GetComponent<Kitchen>()->recipe.secret.get())
          << "held objects are not shared between copies";
  }
  // Changing one copy leaves the others alone.
  copies[1]->GetComponent<Kitchen>()->recipe.secret->label = "pepper";
  // The label above is reached through the pointer, this one through the vector; copies[2] would
  // differ from values if either were shared.
  copies[1]->GetComponent<Kitchen>()->recipe.steps[0].label = "boil";
  EXPECT_EQ(ValuesOf(*copies[2]->GetComponent<Kitchen>()), values);
}

TEST_F(TreeCopies, CopiesAreCreatedInOrderWithTheirValuesInPlace) {
  engine::SceneObject* root = Original();
  // Drops any notes made while building the original or by earlier tests.
  CreationOrder().clear();
  engine::InstantiateCopies(*root, 3);
  // The disabled kitchen on each shelf is created too (creation does not wait for enabling).
  const std::vector<std::string> expected = {"Root:4", "Shelf:1", "Root:4", "Shelf:1", "Root:4", "Shelf:1"};
  EXPECT_EQ(CreationOrder(), expected);
}

TEST_F(TreeCopies, ATreeWhoseValuesCannotBeCopiedFieldByFieldIsBuiltEachTime) {
  engine::SceneObject* root = host.CreateObject("Counter");
  root->AddComponent<Tally>()->own = 3;
  // Must still read 8 after three builds, while each copy gets its own 3 rather than the default
  // 0.
  SharedTally() = 8;
  const std::vector<engine::SceneObject*> copies = engine::InstantiateCopies(*root, 3);
  ASSERT_EQ(copies.size(), 3u);
  for (engine::SceneObject* c : copies) EXPECT_EQ(c->GetComponent<Tally>()->own, 3);
  EXPECT_EQ(SharedTally(), 8);
}

}  // namespace
}  // namespace scene_test
