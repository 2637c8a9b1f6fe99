/*
 * Plays the game's visual effects and small display components in a stepped host and checks what
 * appears, where it points and when it is gone. The catalogue of effects is built from the main
 * scene's own data, so its templates are tested as the game uses them. New effects go into a
 * separate active scene, which lets the tests count them apart from the catalogue. The other tests
 * build a single component by hand, set its values and let time run.
 */
#include <map>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "game/economy/confetti_panel.h"
#include "game/economy/particles_controller.h"
#include "game/visuals/look_at_camera.h"
#include "host_fixture.h"

namespace {

using game::ParticlesController;

class Effects : public HostTest {
 protected:
  void SetUp() override { host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR); }
  // The effects catalogue exactly as the main scene sets it up.
  ParticlesController* FromMainScene() {
    engine::SceneFile file;
    std::string error;
    EXPECT_TRUE(engine::ReadSceneFile(std::string(MERGEROW_CONTENT_DIR) + "/scenes/main.json", file, &error)) << error;
    for (auto& o : file.objects)
      if (o.id == "effects") {
        engine::SceneFile only;
        only.objects = {o};
        // Keeps only the first component of the object, so the catalogue has to stay first in the
        // scene data.
        only.objects[0].components.resize(1);  // the catalogue alone
        engine::Scene* scene = host.Scenes().CreateScene("effects");
        engine::SceneBuilder builder(host, *scene);
        EXPECT_TRUE(builder.Build(only.objects, nullptr, &error)) << error;
      }
    // Comes back null when the scene has no object with the id \"effects\", which is why the
    // caller asserts on it before use.
    return ParticlesController::Instance();
  }
  // Effects alive in the play scene, each counted once however many parts it has.
  size_t Live() const {
    size_t n = 0;
    // Assets, child objects and objects of other scenes are left out, so an effect built from
    // several nested parts adds one to the count.
    for (const auto& o : const_cast<engine::Host&>(host).Objects())
      if (!o->IsAsset() && !o->GetTransform().Parent() && o->GetScene() && o->GetScene()->Name() == "Untitled") ++n;
    return n;
  }
};

TEST_F(Effects, EveryEffectOfTheContentAppearsAndRemovesItself) {
  ParticlesController* fx = FromMainScene();
  ASSERT_NE(fx, nullptr);
  host.Scenes().CreateScene("Untitled");
  // Copies are made in the active scene, and Live() looks for the name \"Untitled\", so this has
  // to come before the first effect.
  host.Scenes().SetActiveScene(host.Scenes().FindScene("Untitled"));
  engine::LogCapture log;
  const glm::vec3 p(0, 1, 0);
  const glm::quat r(1, 0, 0, 0);
  fx->InstantiateMergePuffVfx(p, r);
  fx->InstantiateHandOverResourceVfx(p, r);
  fx->InstantiateSpawnCrateVfx(p, r);
  fx->InstantiateBuildingProcessVfx(p, r);
  fx->InstantiateResourceSpawnVfx(p, r);
  fx->InstantiateRandomEmodji(p, r);
  fx->InstantiateStarsExplostion(p, r);
  fx->InstantiateGardenGrouthVfx(p, r);
  fx->InstantiateGoldCoinsExplosion(p, r);
  fx->InstantiateLevelUpVfx(p, r);
  fx->InstantiateAngyEmodji(p, r);
  int returned = 0;
  for (auto* o : {fx->InstantiateXpOrbVfx(p, r), fx->InstantiateStageUnlockedVfx(p, r), fx->InstantiateCoinVfx(p, r),
                  fx->InstantiateBaseBuildVfx(p, r), fx->InstantiateSparksVfx(p, r), fx->InstantiateCoinGlowVfx(p, r)})
    if (o) ++returned;
  EXPECT_EQ(returned, 6);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // Eleven calls without a result and six that return their object make 17.
  EXPECT_EQ(Live(), 17u);
  Seconds(5);
  EXPECT_EQ(Live(), 0u) << "every effect is gone once it has played";
}

// A single template and the list of emoji are reported under their own field names, and the call
// that returns an object gives back null.
TEST_F(Effects, AnEmptyTemplateIsReportedAndMakesNothing) {
  auto* fx = host.CreateObject("fx")->AddComponent<ParticlesController>();
  engine::LogCapture log;
  EXPECT_EQ(fx->InstantiateCoinVfx({0, 0, 0}, {1, 0, 0, 0}), nullptr);
  fx->InstantiateRandomEmodji({0, 0, 0}, {1, 0, 0, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'coin'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'emodjiArray'"));
}

TEST_F(Effects, RandomEmojiPicksEachTemplateAboutAsOften) {
  auto* fx = host.CreateObject("fx")->AddComponent<ParticlesController>();
  std::vector<engine::SceneObject*> templates;
  for (const char* name : {"a", "b", "c"}) {
    auto* t = host.CreateObject(name);
    t->SetActive(false);
    templates.push_back(t);
    fx->emodjiArray.emplace_back(t);
  }
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) fx->InstantiateRandomEmodji({0, 0, 0}, {1, 0, 0, 0});
  // Copies carry the one-letter name of their template, so the templates are excluded by pointer,
  // while \"fx\" drops out because its name has two letters.
  for (const auto& o : host.Objects())
    if (o->Name().size() == 1 && std::find(templates.begin(), templates.end(), o.get()) == templates.end())
      ++counts[o->Name()];
  // With 3000 even picks each count has a standard deviation of about 26, so a margin of 120
  // leaves chance failures very rare while still showing a clear bias.
  for (const char* name : {"a", "b", "c"}) EXPECT_NEAR(counts[name], 1000, 120) << name;
}

TEST_F(Effects, SpinningContinuesWhereItStopped) {
  auto* o = host.CreateObject("spinner");
  auto* spin = o->AddComponent<game::UIRoation>();
  spin->rotationSpeed = 90;
  // Switching off and on again after the speed is set makes the spin start with 90 degrees a
  // second.
  spin->SetEnabled(false);
  spin->SetEnabled(true);
  Seconds(3);
  EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 270, 0.5);
  spin->SetEnabled(false);
  Seconds(1);
  EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 270, 0.5) << "stopped at once";
  spin->SetEnabled(true);
  Seconds(0.5);
  // Half a second at 90 degrees a second adds 45 to the 270 already reached. A spin that began
  // again from zero would show 45.
  EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 315, 0.5);
}

TEST_F(Effects, ASignFacesAwayFromTheCamera) {
  auto* cam = host.CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->GetTransform().SetPosition({0, 5, -10});
  auto* sign = host.CreateObject("sign");
  sign->GetTransform().SetPosition({0, 5, 0});
  sign->AddComponent<game::LookAtCAmera>();
  Frames(1);
  // The camera stands at z -10 and the sign at z 0, so facing away means looking along +z. Once
  // the camera is at x 10, the same rule gives -x.
  const glm::vec3 f = sign->GetTransform().Forward();
  EXPECT_NEAR(f.z, 1, 1e-4);
  cam->GetTransform().SetPosition({10, 5, 0});
  Frames(1);
  EXPECT_NEAR(sign->GetTransform().Forward().x, -1, 1e-4);
}

TEST_F(Effects, AutoDestroyRemovesItsObjectAfterItsDelay) {
  auto* o = host.CreateObject("poof");
  auto* d = o->AddComponent<game::AutoDestroy>();
  d->delayInSeconds = 0.5f;
  d->SetEnabled(false);
  d->SetEnabled(true);
  // A handle turns false when its object is destroyed, so it can still be tested after the
  // removal, when the raw pointer no longer may be used.
  engine::Handle<engine::SceneObject> handle(o);
  Seconds(0.25);
  EXPECT_TRUE(handle);
  Seconds(0.5);
  EXPECT_FALSE(handle);
}

}  // namespace

namespace {

TEST(Confetti, StaysQuietUntilShownThenBurstsOnBothSides) {
  engine::Host host;
  auto* panel = host.CreateObject("Confetti");
  auto* left = host.CreateObject("Left")->AddComponent<engine::ParticleSystem>();
  auto* right = host.CreateObject("Right")->AddComponent<engine::ParticleSystem>();
  auto* confetti = panel->AddComponent<game::ConfettiPanel>();
  confetti->leftConfetti = left;
  confetti->rightConfetti = right;
  // Ten frames pass before Show(), enough for systems that begin to play by themselves to be
  // stopped, and for a missing stop to be noticed.
  host.StepFrames(10, 1.0f / 64);
  EXPECT_FALSE(left->IsAlive()) << "stopped on its first frame";
  confetti->Show();
  host.StepFrames(2, 1.0f / 64);
  EXPECT_TRUE(left->IsPlaying());
  EXPECT_TRUE(right->IsPlaying());
}

}  // namespace
