/*
 * Checks two XP bars, one on the screen canvas and one in the world, against a real
 * LevelController. XP goes in through GainXp, and the tests read the bars' texts and fill and
 * count the copies made of the level-up template. A bar reacts only after its setup: the screen
 * bar runs its own once the game controller has started, or a test calls Init, while the world bar
 * waits for Setup. Handler counts taken before the bars exist show whether they subscribe once and
 * leave nothing behind.
 */
#include <string>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/particles_controller.h"
#include "game/game_fixture.h"
#include "game/progression/game_c.h"
#include "game/progression/level_controller.h"
#include "game/progression/xp_bar.h"
#include "game/progression/xp_bar_ui_screen_space.h"

namespace {

using engine::ui::Image;
using engine::ui::Text;
using game::LevelController;
using game::XpBar;
using game::XpBarUiScreenSpace;

// A player at level 1 with 8 of 10 XP, the game controller, and an effects
// catalogue whose level-up effect is a plain object named "level up".
class XpBars : public GameTest {
 protected:
  void SetUp() override {
    StartHost(R"({"ruleThemAllData":{"playerLevel":{"Value":1},"playerXp":{"Value":8}}})");
    host->GetInput().SetScreenSize({540, 960});
    AddSaveStore(0);
    xp = host->CreateObject("experience")->AddComponent<LevelController>();
    auto* effects = host->CreateObject("effects")->AddComponent<game::ParticlesController>();
    levelUpTemplate = host->CreateObject("level up");
    levelUpTemplate->SetActive(false);
    effects->levelUpVfx = levelUpTemplate;
    // Counted before a bar exists, so that the tests can compare against whatever is already
    // subscribed.
    baseXpHandlers = xp->OnXpGAined.Count();
    baseLevelHandlers = xp->OnLevelGained.Count();
  }
  // Kept out of SetUp because it changes how things start: with it, the level controller is set up
  // as the game starts; the tests without it call xp->Init() themselves.
  void AddGameController() {
    game = host->CreateObject("game")->AddComponent<game::GameC>();
    game->levelController = xp;
  }

  // A screen canvas with the bar's three parts; the level text in the top
  // left corner, 100 × 100 pixels.
  XpBarUiScreenSpace* MakeScreenBar() {
    engine::SceneObject* canvas = host->CreateObject("ui");
    canvas->AddComponent<engine::ui::RectTransform>();
    // The reference resolution equals the screen size, so one canvas unit is one pixel.
    canvas->AddComponent<engine::ui::Canvas>()->referenceResolution = {540, 960};
    auto* bar = Element(canvas, "bar")->AddComponent<XpBarUiScreenSpace>();
    bar->bar = Element(canvas, "fill")->AddComponent<Image>();
    engine::SceneObject* level = Element(canvas, "level");
    auto* rect = level->GetComponent<engine::ui::RectTransform>();
    // Anchor and pivot share the top left corner, so the text covers x 0 to 100 and y 860 to 960,
    // with its middle at (50, 910). The burst test relies on these numbers.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {100, 100};
    bar->levelText = Label(level);
    bar->xpText = Label(Element(canvas, "count"));
    return bar;
  }
  XpBar* MakeWorldBar() {
    engine::SceneObject* sign = host->CreateObject("sign");
    auto* bar = sign->AddComponent<XpBar>();
    bar->levelController = xp;
    bar->bar = Element(sign, "fill")->AddComponent<Image>();
    bar->levelText = Label(Element(sign, "level"));
    bar->nextLevelText = Label(Element(sign, "next"));
    engine::SceneObject* place = host->CreateObject("burst place");
    // Away from the origin and from the sign itself, so a burst put at either of those would be
    // noticed.
    place->GetTransform().SetPosition({3, 4, 5});
    bar->levelUpVfxPos = place;
    return bar;
  }
  engine::SceneObject* Element(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* o = host->CreateObject(name);
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    o->AddComponent<engine::ui::RectTransform>();
    return o;
  }
  static Text* Label(engine::SceneObject* o) {
    Text* t = o->AddComponent<Text>();
    // A placeholder no bar writes: a text that still reads "-" has not been drawn yet.
    t->text = "-";
    return t;
  }
  // Copies of the level-up template made so far.
  std::vector<engine::SceneObject*> Bursts() const {
    // A copy carries the template's name, so the template itself is left out by its address. The
    // pointers are plain ones, good only while the copies live.
    std::vector<engine::SceneObject*> out;
    for (const auto& o : host->Objects())
      if (o->Name() == "level up" && o.get() != levelUpTemplate) out.push_back(o.get());
    return out;
  }

  LevelController* xp = nullptr;
  game::GameC* game = nullptr;
  engine::SceneObject* levelUpTemplate = nullptr;
  size_t baseXpHandlers = 0, baseLevelHandlers = 0;
};

TEST_F(XpBars, TheScreenBarWaitsForTheGameToStartThenShowsLevelAndXp) {
  AddGameController();
  XpBarUiScreenSpace* bar = MakeScreenBar();
  // Starts full, so the 0.8 read below (8 of 10) must have been written by the bar.
  bar->bar->fillAmount = 1;
  Frames(1);
  EXPECT_EQ(bar->xpText->text, "-") << "the XP is shown once the game controller has started";
  Frames(1);
  EXPECT_EQ(bar->levelText->text, "1");
  EXPECT_EQ(bar->xpText->text, "8 / 10");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.8f);
  EXPECT_TRUE(Bursts().empty()) << "showing the level at start is no level-up";
}

TEST_F(XpBars, TheScreenBarFollowsXpAndGainsTheLevelWithOneBurst) {
  xp->Init();
  XpBarUiScreenSpace* bar = MakeScreenBar();
  bar->Init();
  xp->GainXp(1);
  EXPECT_EQ(bar->xpText->text, "9 / 10");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.9f);
  EXPECT_TRUE(Bursts().empty());

  // The tenth point reaches the threshold of 10: the level becomes 2, the count starts again at 0
  // and the next threshold is 15. The 3 XP gained afterwards give 3 / 15, a fill of 0.2.
  xp->GainXp(1);
  EXPECT_EQ(bar->levelText->text, "2");
  EXPECT_EQ(bar->xpText->text, "0 / 15") << "redrawn after the new threshold is known";
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0);
  EXPECT_EQ(Bursts().size(), 1u);

  xp->GainXp(3);
  EXPECT_EQ(bar->xpText->text, "3 / 15");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.2f);
  EXPECT_EQ(Bursts().size(), 1u);
}

// The level text's own position is in screen pixels; the burst must appear in
// the world where the player sees the text.
TEST_F(XpBars, TheLevelUpBurstAppearsInFrontOfTheCameraOverTheLevelText) {
  // The camera stands off the origin and is tilted and turned, so a burst placed at the text's raw
  // pixel position would not project back onto the text.
  engine::SceneObject* cam = host->CreateObject("camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 40;
  cam->GetTransform().SetPosition({27, 35, 0});
  cam->GetTransform().SetEulerAngles({52, -90, 0});
  xp->Init();
  XpBarUiScreenSpace* bar = MakeScreenBar();
  bar->Init();
  xp->GainXp(2);
  ASSERT_EQ(Bursts().size(), 1u);
  // Projects the burst back to the screen, where y counts up from the bottom edge: the text's
  // middle is at x 50, y 910. The z of the result is the distance in front of the camera, which
  // pins down the one coordinate the screen position leaves open.
  const glm::vec3 onScreen = camera->WorldToScreenPoint(Bursts()[0]->GetTransform().Position());
  EXPECT_NEAR(onScreen.x, 50, 0.5) << "the middle of the 100-pixel text in the top left corner";
  EXPECT_NEAR(onScreen.y, 960 - 50, 0.5);
  EXPECT_NEAR(onScreen.z, XpBarUiScreenSpace::kLevelUpEffectDepth, 1e-3);
}

TEST_F(XpBars, TheWorldBarShowsNothingUntilSetUpThenLevelsAndFill) {
  xp->Init();
  XpBar* bar = MakeWorldBar();
  // Unlike the screen bar, this one must not draw by itself, however many frames pass.
  Frames(3);
  EXPECT_EQ(bar->levelText->text, "-") << "the scene that shows it sets it up";
  bar->Setup();
  EXPECT_EQ(bar->levelText->text, "1");
  EXPECT_EQ(bar->nextLevelText->text, "2");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.8f);

  // 8 + 2 reaches the threshold of 10, so both level labels move up by one and the fill returns to
  // 0.
  xp->GainXp(2);
  EXPECT_EQ(bar->levelText->text, "2");
  EXPECT_EQ(bar->nextLevelText->text, "3");
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0);
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_EQ(Bursts()[0]->GetTransform().Position(), glm::vec3(3, 4, 5));

  xp->GainXp(3);
  EXPECT_FLOAT_EQ(bar->bar->fillAmount, 0.2f);
  EXPECT_EQ(Bursts().size(), 1u);
}

TEST_F(XpBars, ABarSetUpTwiceRedrawsOnceAndADestroyedBarLeavesNoHandlers) {
  AddGameController();
  // Taken before the screen bar is made, since that bar subscribes here to wait for the game's
  // start.
  const size_t baseInitHandlers = game->OnInitCompleted.Count();
  XpBarUiScreenSpace* screen = MakeScreenBar();
  XpBar* world = MakeWorldBar();
  Frames(2);  // the screen bar sets itself up with the game
  screen->Init();
  world->Setup();
  world->Setup();
  // Two more than before means one handler for each bar, although both were set up more than once.
  // A second subscription would also show below as an extra burst.
  EXPECT_EQ(xp->OnXpGAined.Count(), baseXpHandlers + 2);
  EXPECT_EQ(xp->OnLevelGained.Count(), baseLevelHandlers + 2);
  xp->GainXp(2);
  EXPECT_EQ(Bursts().size(), 2u) << "one burst per bar";

  host->Destroy(&screen->Object());
  host->Destroy(&world->Object());
  // The destroyed bars are gone only after a frame has run.
  Frames(1);
  EXPECT_EQ(xp->OnXpGAined.Count(), baseXpHandlers);
  EXPECT_EQ(xp->OnLevelGained.Count(), baseLevelHandlers);
  EXPECT_EQ(game->OnInitCompleted.Count(), baseInitHandlers);
  // The player is at level 2 with 0 / 15, so 20 XP is certain to raise the level: a handler left
  // by a destroyed bar would run here and could add a burst.
  xp->GainXp(20);
  EXPECT_EQ(Bursts().size(), 2u);
}

TEST_F(XpBars, DesignerMistakesAreReportedAndHarmless) {
  xp->Init();
  engine::LogCapture log;
  XpBar* bar = MakeWorldBar();
  // Without its level controller the bar has nothing to show: Setup reports the missing reference
  // and leaves the texts alone.
  bar->levelController.Reset();
  bar->Setup();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelController"));
  EXPECT_EQ(bar->levelText->text, "-");

  bar->levelController = xp;
  bar->levelUpVfxPos.Reset();
  // A place of its own for the bar, so the fallback position can be told from the origin and from
  // the burst place at (3, 4, 5).
  bar->GetTransform().SetPosition({-2, 0, 7});
  // The same bar can be set up again once the reference is there; the failed attempt doesn't block
  // it.
  bar->Setup();
  xp->GainXp(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "levelUpVfxPos"));
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_EQ(Bursts()[0]->GetTransform().Position(), glm::vec3(-2, 0, 7)) << "at the bar itself";

  // A screen bar with no game controller to wait for shows the XP at once.
  XpBarUiScreenSpace* screen = MakeScreenBar();
  // One frame is enough here, where the bar that waits for a game controller needs two.
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no game controller"));
  EXPECT_EQ(screen->levelText->text, "2");
}

}  // namespace
