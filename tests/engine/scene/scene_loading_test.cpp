/*
 * Writes small JSON scenes and prefabs into a temporary directory, loads them through the host's
 * scene manager and checks the resulting objects, values and references, or the error text when a
 * file is refused. Door is the probe: its reflected fields take values and references from the
 * files, and its creation hook records whether a width had already arrived. A test writes its
 * files and sets the build list before loading, because scenes are loaded by their index in that
 * list. Other tests copy live trees and prefab templates and check that each copy is wired to
 * itself.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "host_fixture.h"

namespace scene_test {

// A designer-facing component with values and references.
class Door : public engine::Component {
 public:
  // The creation hook compares with this default, so a test that expects createdWithValues must
  // give a width other than 1.
  int width = 1;
  std::string label = "door";
  engine::Handle<engine::SceneObject> frame;
  engine::Handle<Door> partner;
  // Stays false both when creation never ran and when it ran with the default width.
  bool createdWithValues = false;

  template <class V>
  void Reflect(V& v) {
    // These names are the keys used under "values" in the files. createdWithValues is left out, so
    // only the creation hook sets it.
    v("width", width);
    v("label", label);
    v("frame", frame);
    v("partner", partner);
  }

 protected:
  // Designer values are in place before creation runs.
  void OnCreate() override { createdWithValues = width != 1; }
};
ENGINE_REGISTER_COMPONENT(Door);

class Scenes : public HostTest {
 protected:
  // The process id keeps test processes running side by side from deleting each other's files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mr-scenes-" + std::to_string(::getpid()));
  // Opening an output file does not create its directory, so the prefab folder has to exist before
  // a test writes into it.
  void SetUp() override { std::filesystem::create_directories(dir / "prefabs"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before any load.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // The position in the list is the index LoadScene takes, and the names are relative to the
  // content root.
  void UseBuild(std::vector<std::string> scenes) {
    host.Scenes().SetContentRoot(dir);
    host.Scenes().SetBuildList(std::move(scenes));
  }
};

// A refers to B before B appears in the file, so references can only be resolved once both objects
// exist. The same "#b" fills frame with the object and partner with the Door on it, according to
// the field's type. Door has no field called extra, and its nested value must not stop the load.
const char* kLevel = R"({"name": "Level", "objects": [
  {"id": "a", "name": "A", "tag": "Gate", "position": [1, 2, 3],
   "components": [{"type": "Door", "values": {"width": 3, "frame": "#b", "partner": "#b", "extra": [1, {"x": 2}]}}],
   "children": [{"id": "kid", "name": "Kid", "active": false}]},
  {"id": "b", "name": "B", "components": [{"type": "Door", "values": {"label": "back", "partner": "#a"}}]}
]})";

TEST_F(Scenes, ASceneFileBuildsObjectsValuesAndForwardReferences) {
  Write("level.json", kLevel);
  // main.json is never written here; the load still works because only index 1 is read.
  UseBuild({"main.json", "level.json"});
  engine::Scene* scene = host.Scenes().LoadScene(1);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Name(), "Level");
  engine::SceneObject* a = host.FindWithTag("Gate");
  ASSERT_NE(a, nullptr);
  Door* door = a->GetComponent<Door>();
  EXPECT_EQ(door->width, 3);
  EXPECT_TRUE(door->createdWithValues);
  EXPECT_EQ(door->label, "door") << "absent keys keep their defaults";
  ASSERT_TRUE(door->partner);
  EXPECT_EQ(door->partner->label, "back");
  EXPECT_EQ(door->frame.Get(), &door->partner->Object());
  // The two doors refer to each other, which checks a backward reference as well as a forward one.
  EXPECT_EQ(door->partner->partner.Get(), door);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
  ASSERT_EQ(a->GetTransform().ChildCount(), 1u);
  EXPECT_FALSE(a->GetTransform().Child(0)->Object().ActiveSelf());
}

TEST_F(Scenes, BrokenFilesFailWithOneClearLineAndLeaveNothingBehind) {
  struct Case {
    const char* text;
    // A fragment to look for in the error, not the whole text. Offsets count from zero: in the row
    // with "name": 5, the 5 is character 22.
    const char* expect;
  } cases[] = {
      {R"({"objects": [ {"name": "A",  )", "not valid JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       "unknown component type 'NoSuchThing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": {"width": "wide"}}]}]})", "width"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "position"},
      {R"({"things": []})", "\"objects\""},
      // Wrongly typed values name the place and what was expected.
      {R"({"objects": [{"name": 5}]})", "expected a string, found a number at offset 22 (objects[0].name)"},
      {R"({"objects": [{"name": "A", "layer": "3", "active": "yes"}]})", "(objects[0].layer)"},
      {R"({"objects": [{"name": "A", "children": [{"active": "yes"}]}]})", "(objects[0].children[0].active)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": {"label": 4}}]}]})", "(label)"},
      {R"({"objects": [{"name": "A", "components": [{"type": 7}]}]})", "(objects[0].components[0].type)"},
      {R"({"objects": [{"name": "A", "components": [{"values": {}}]}]})", "needs a \"type\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": 3}]}]})",
       "expected an object of values"},
      // A known type followed by an unknown one: refused before either is built.
      {R"({"objects": [{"name": "A", "components": [{"type": "Door"}, {"type": "Nope"}]}]})",
       "unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "prefab": "prefabs/none.json"}]})", "cannot use the prefab 'prefabs/none.json'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": {"frame": "prefab:prefabs/none.json"}}]}]})",
       "names a prefab that cannot be loaded"},
      {R"({"objects": [{"name": "A", "overrides": [{"component": "Door", "values": {}}]}]})",
       "belong to a prefab instance"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": {"partner": "#a@x"}}]}]})", "after '@'"},
  };
  for (const Case& c : cases) {
    Write("bad.json", c.text);
    UseBuild({"main.json", "bad.json"});
    // A new capture for each row keeps the count of one error from including earlier rows.
    engine::LogCapture log;
    // Compared after the load to show that a refused scene leaves no half-built objects, even when
    // the fault sits deep in the file.
    const size_t before = host.Objects().size();
    EXPECT_EQ(host.Scenes().LoadScene(1), nullptr) << c.text;
    EXPECT_NE(host.Scenes().LastError().find(c.expect), std::string::npos) << c.text << "\n"
                                                                           << host.Scenes().LastError();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.text;
    EXPECT_EQ(host.Objects().size(), before);
    EXPECT_EQ(host.Scenes().SceneCount(), 0);
  }
}

TEST_F(Scenes, AReferenceToAnObjectWithTwoComponentsOfItsTypeMustSayWhichOne) {
  // The number after '@' counts from zero among the components of that type, so "#two@1" is the
  // Door labelled second.
  Write("level.json", R"({"objects": [
    {"id": "two", "name": "Two", "components": [{"type": "Door", "values": {"label": "first"}},
                                               {"type": "Door", "values": {"label": "second"}}]},
    {"name": "Picky", "components": [{"type": "Door", "values": {"partner": "#two@1"}}]}]})");
  // Without '@' there are two candidates, and the scene is refused instead of taking the first.
  Write("vague.json", R"({"objects": [
    {"id": "two", "name": "Two", "components": [{"type": "Door"}, {"type": "Door"}]},
    {"name": "Vague", "components": [{"type": "Door", "values": {"partner": "#two"}}]}]})");
  UseBuild({"level.json", "vague.json"});
  ASSERT_NE(host.Scenes().LoadScene(0), nullptr);
  Door* picky = host.FindObject("Picky")->GetComponent<Door>();
  ASSERT_TRUE(picky->partner);
  EXPECT_EQ(picky->partner->label, "second");

  // The target lies outside the copied object, so the reference must be kept to that exact
  // component and not just to its object.
  engine::SceneObject* copy = engine::Instantiate(*host.FindObject("Picky"));
  EXPECT_EQ(copy->GetComponent<Door>()->partner->label, "second") << "a copy keeps pointing at the same one";

  engine::LogCapture log;
  EXPECT_EQ(host.Scenes().LoadScene(1), nullptr);
  EXPECT_NE(host.Scenes().LastError().find("'#two' is ambiguous"), std::string::npos) << host.Scenes().LastError();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Instances take their prefab's values first, then their own overrides.
TEST_F(Scenes, PrefabInstancesOverrideValuesOfTheirOwnCopyOnly) {
  // Both doors in the prefab differ from the defaults, so a value that was not taken from it would
  // show.
  Write("prefabs/gate.json", R"({"objects": [{"name": "Gate", "components": [{"type": "Door", "values": {"width": 4}}],
    "children": [{"name": "Leaf", "components": [{"type": "Door", "values": {"label": "leaf"}}]}]}]})");
  // An override with no "object" applies to the root of the instance, and "object": "Leaf" picks a
  // child by name. For Wide the root width goes from 4 to 9 and the leaf's label from leaf to
  // green. "#far/Leaf" starts at the scene id far and then follows child names.
  Write("level.json", R"({"objects": [
    {"id": "b", "name": "B"},
    {"name": "Wide", "prefab": "prefabs/gate.json", "overrides": [
      {"component": "Door", "values": {"width": 9, "frame": "#b"}},
      {"object": "Leaf", "component": "Door", "values": {"label": "green"}}]},
    {"name": "Plain", "prefab": "prefabs/gate.json"},
    {"id": "far", "name": "Far", "prefab": "prefabs/gate.json", "position": [0, 0, 30]},
    {"name": "Pointer", "components": [{"type": "Door", "values": {"frame": "#far/Leaf", "partner": "#far/Leaf"}}]}]})");
  UseBuild({"level.json"});
  ASSERT_NE(host.Scenes().LoadScene(0), nullptr);
  engine::SceneObject* wide = host.FindObject("Wide");
  engine::SceneObject* plain = host.FindObject("Plain");
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(wide->GetComponent<Door>()->width, 9);
  EXPECT_TRUE(wide->GetComponent<Door>()->createdWithValues) << "creation sees the overridden values";
  // The override's "#b" is looked up among the ids of the scene, not those of the prefab.
  EXPECT_EQ(wide->GetComponent<Door>()->frame.Get(), host.FindObject("B"));
  EXPECT_EQ(wide->GetTransform().Child(0)->Object().GetComponent<Door>()->label, "green");
  EXPECT_EQ(plain->GetComponent<Door>()->width, 4);
  EXPECT_EQ(plain->GetTransform().Child(0)->Object().GetComponent<Door>()->label, "leaf");
  // Loading by path gives the template that the instances were made from, so 4 here shows that
  // Wide's 9 was not written back to it.
  EXPECT_EQ(host.Scenes().LoadPrefab("prefabs/gate.json")->GetComponent<Door>()->width, 4)
      << "the template is untouched";
  // The scene reaches into an instance by path: a prefab's own ids stay inside it.
  Door* pointer = host.FindObject("Pointer")->GetComponent<Door>();
  engine::SceneObject* farLeaf = &host.FindObject("Far")->GetTransform().Child(0)->Object();
  EXPECT_EQ(pointer->frame.Get(), farLeaf);
  EXPECT_EQ(pointer->partner.Get(), farLeaf->GetComponent<Door>());
  // Leaf has no position of its own, so it sits where the scene placed the instance's root.
  EXPECT_EQ(farLeaf->GetTransform().Position(), glm::vec3(0, 0, 30));
}

TEST_F(Scenes, BadOverridesAndPrefabCyclesRefuseTheSceneNamingFileAndPlace) {
  // Leaf carries no Door and two children share the name Twin, which gives the override rows below
  // a missing component and an ambiguous path to hit.
  Write("prefabs/gate.json", R"({"objects": [{"name": "Gate", "components": [{"type": "Door"}],
    "children": [{"name": "Leaf"}, {"name": "Twin"}, {"name": "Twin"}]}]})");
  // These two prefabs contain each other as children, so the cycle only closes at the second file.
  Write("prefabs/loop.json", R"({"objects": [{"name": "Loop", "children": [{"prefab": "prefabs/loop2.json"}]}]})");
  Write("prefabs/loop2.json", R"({"objects": [{"name": "Loop2", "children": [{"prefab": "prefabs/loop.json"}]}]})");
  // Here the cycle runs through a component value and not through a child; it has to be caught as
  // well.
  Write(
      "prefabs/self.json",
      R"({"objects": [{"name": "Self", "components": [{"type": "Door", "values": {"frame": "prefab:prefabs/self.json"}}]}]})");
  // Each row pairs one override with a fragment of the error. A misspelt field such as 'widht' is
  // refused here, while an unknown key among a component's own values, like extra in kLevel, is
  // let through.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"component": "Door", "values": {"widht": 2}})", "no field 'widht' to set"},
      {R"({"component": "Door", "values": {"width": "2"}})", "(width)"},
      {R"({"object": "Door", "component": "Door", "values": {}})", "no object 'Door'"},
      {R"({"object": "Twin", "component": "Door", "values": {}})", "two children are named 'Twin'"},
      {R"({"object": "Leaf", "component": "Door", "values": {}})", "no component Door"},
      {R"({"component": "Nope", "values": {}})", "unknown component type 'Nope'"},
      {R"({"component": "Door", "value": {}})", "unknown key 'value'"},
  };
  for (auto [override, says] : cases) {
    // The override is spliced into an otherwise valid scene, so the error can only come from the
    // override.
    Write("level.json", std::string(R"({"objects": [{"name": "G", "prefab": "prefabs/gate.json", "overrides": [)") +
                            override + "]}]}");
    UseBuild({"level.json"});
    engine::LogCapture log;
    EXPECT_EQ(host.Scenes().LoadScene(0), nullptr) << override;
    const std::string& error = host.Scenes().LastError();
    EXPECT_NE(error.find(says), std::string::npos) << error;
    // The error names the scene file holding the override, not the prefab it is applied to.
    EXPECT_NE(error.find("level.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(" at offset "), std::string::npos) << error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << override;
    // The instance is not left behind under its scene name either.
    EXPECT_EQ(host.FindObject("G"), nullptr);
  }
  for (const char* looped : {"prefabs/loop.json", "prefabs/self.json"}) {
    // The scene itself has no cycle; loading its prefab leads into one, which must end in an error
    // and not in endless loading.
    Write("level.json", std::string(R"({"objects": [{"prefab": ")") + looped + "\"}]}");
    UseBuild({"level.json"});
    engine::LogCapture log;
    EXPECT_EQ(host.Scenes().LoadScene(0), nullptr);
    EXPECT_NE(host.Scenes().LastError().find("the prefab holds itself"), std::string::npos)
        << host.Scenes().LastError();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(Scenes, AMissingReferenceIsLoggedAndLeftEmpty) {
  // The id is well formed but matches no object. Unlike the malformed "#a@x" reference, this costs
  // a warning and an empty handle, and the scene still loads.
  Write("level.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Door", "values": {"frame": "#ghost"}}]}]})");
  UseBuild({"level.json"});
  engine::LogCapture log;
  ASSERT_NE(host.Scenes().LoadScene(0), nullptr);
  EXPECT_FALSE(host.FindObjectOfType<Door>()->frame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'#ghost'"));
}

TEST_F(Scenes, AsyncLoadsAndUnloadsFinishOnALaterFrame) {
  Write("main.json", R"({"objects": [{"name": "Main"}]})");
  Write("level.json", kLevel);
  UseBuild({"main.json", "level.json"});
  ASSERT_NE(host.Scenes().LoadScene(0), nullptr);
  engine::AsyncOperationPtr op = host.Scenes().LoadSceneAsync(1);
  // The request alone builds nothing: the operation is open and the tagged object absent until the
  // next frame.
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(host.FindWithTag("Gate"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  // The async load adds its scene beside the one already loaded, so main is at 0 and level at 1.
  ASSERT_EQ(host.Scenes().SceneCount(), 2);
  EXPECT_NE(host.FindWithTag("Gate"), nullptr);
  // Taken while the scene is loaded, so that it can show afterwards that unloading destroyed the
  // object.
  engine::Handle<engine::SceneObject> gate(host.FindWithTag("Gate"));
  op = host.Scenes().UnloadSceneAsync(host.Scenes().SceneAt(1));
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(gate);
  EXPECT_EQ(host.Scenes().SceneCount(), 1);
  // Unloading one scene leaves the objects of the other alone.
  EXPECT_NE(host.FindObject("Main"), nullptr);
}

TEST_F(Scenes, CopiesRemapReferencesInsideTheTreeAndKeepOutsideOnes) {
  auto* outside = host.CreateObject("Outside");
  auto* root = host.CreateObject("Root");
  auto* child = host.CreateObject("Child");
  child->GetTransform().SetParent(&root->GetTransform(), false);
  child->GetTransform().SetLocalPosition({0, 1, 0});
  Door* rootDoor = root->AddComponent<Door>();
  Door* childDoor = child->AddComponent<Door>();
  // The doors point at each other inside the tree while frame points out of it, so one copy
  // exercises both rules.
  rootDoor->partner = childDoor;
  rootDoor->frame = outside;
  // Any width other than 1 lets the creation hook show that it ran after the values were copied.
  rootDoor->width = 7;
  childDoor->partner = rootDoor;

  // glm::quat takes w first, so this is no rotation. The child's local offset of (0, 1, 0) on a
  // root at (5, 0, 0) gives the (5, 1, 0) checked at the end.
  engine::SceneObject* copy = engine::Instantiate(*root, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  Door* copyDoor = copy->GetComponent<Door>();
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  Door* copyChildDoor = copy->GetTransform().Child(0)->Object().GetComponent<Door>();
  EXPECT_EQ(copyDoor->width, 7);
  EXPECT_EQ(copyDoor->partner.Get(), copyChildDoor) << "inside the copy: the copy's child";
  EXPECT_EQ(copyChildDoor->partner.Get(), copyDoor);
  EXPECT_EQ(copyDoor->frame.Get(), outside) << "outside the copy: the same object";
  EXPECT_TRUE(copyDoor->createdWithValues) << "creation runs inside the copy, after the values";
  EXPECT_EQ(copy->GetTransform().Child(0)->Position(), glm::vec3(5, 1, 0));
}

// A batch reads the original once; each copy must still be wired to itself.
TEST_F(Scenes, EachCopyOfABatchPointsIntoItselfAndKeepsOutsideReferences) {
  auto* outside = host.CreateObject("Outside");
  auto* root = host.CreateObject("Root");
  auto* child = host.CreateObject("Child");
  child->GetTransform().SetParent(&root->GetTransform(), false);
  Door* rootDoor = root->AddComponent<Door>();
  Door* childDoor = child->AddComponent<Door>();
  rootDoor->partner = childDoor;
  rootDoor->frame = outside;
  rootDoor->width = 3;
  childDoor->partner = rootDoor;

  const std::vector<engine::SceneObject*> copies = engine::InstantiateCopies(*root, 3);
  ASSERT_EQ(copies.size(), 3u);
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    Door* copyDoor = copies[i]->GetComponent<Door>();
    ASSERT_EQ(copies[i]->GetTransform().ChildCount(), 1u);
    // Looked up through this copy's own transform, so a partner still pointing into the original
    // or into an earlier copy would fail the comparison below.
    Door* copyChildDoor = copies[i]->GetTransform().Child(0)->Object().GetComponent<Door>();
    EXPECT_NE(copies[i], root);
    EXPECT_EQ(copyDoor->width, 3);
    EXPECT_EQ(copyDoor->partner.Get(), copyChildDoor);
    EXPECT_EQ(copyChildDoor->partner.Get(), copyDoor);
    EXPECT_EQ(copyDoor->frame.Get(), outside);
    EXPECT_TRUE(copyDoor->createdWithValues);
    // Compares with the earlier copies only, which over the whole loop covers each pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(copies[j], copies[i]);
  }
  // Asking for no copies is allowed and gives an empty list.
  EXPECT_TRUE(engine::InstantiateCopies(*root, 0).empty());
}

TEST_F(Scenes, PrefabTemplatesNeverRunAndAreLoadedOnce) {
  Write("prefabs/door.json",
        R"({"objects": [{"name": "DoorPrefab", "components": [{"type": "Door", "values": {"width": 4}}]}]})");
  // The build list can be empty because prefabs are loaded by path; the call is still needed for
  // the content root.
  UseBuild({});
  engine::SceneObject* templ = host.Scenes().LoadPrefab("prefabs/door.json");
  ASSERT_NE(templ, nullptr);
  // A second load returns the same pointer, so the file's template is shared and not built again.
  EXPECT_EQ(host.Scenes().LoadPrefab("prefabs/door.json"), templ);
  EXPECT_TRUE(templ->IsAsset());
  // The width is 4, so the hook would have set the flag had it run; false means that it did not.
  EXPECT_FALSE(templ->GetComponent<Door>()->createdWithValues) << "templates get no hooks";
  EXPECT_EQ(host.FindObjectOfType<Door>(), nullptr) << "templates are not found in scenes";
  engine::SceneObject* copy = engine::Instantiate(*templ);
  ASSERT_NE(copy, nullptr);
  // The copy does not inherit the asset mark, and its creation hook runs with the template's width
  // of 4 already in place.
  EXPECT_FALSE(copy->IsAsset());
  EXPECT_TRUE(copy->GetComponent<Door>()->createdWithValues);
}

}  // namespace scene_test
