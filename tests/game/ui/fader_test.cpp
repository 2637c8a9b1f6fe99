/*
 * Plays scene transitions on a stepped clock and checks when their callbacks arrive and where they
 * leave alphas, scales and positions. MakeFader fills in a fader's fields before its creation
 * step, PlayBoth times a Show followed by a Hide, and the tests compare those durations with the
 * configured ones. Time moves only when a test steps frames of 1/64 s, so the tolerances are
 * written in frames. The last test puts a fader behind the controller and follows the game events
 * that cover the screen, start loading and uncover it.
 */
#include <memory>

#include "engine/core/host.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/game_c.h"
#include "game/ui/faders/fader_black_screen_animation.h"
#include "game/ui/faders/fader_circle_animation.h"
#include "game/ui/faders/fader_cloud_animation.h"
#include "game/ui/faders/fader_logos_scale_animation.h"
#include "game/ui/faders/fader_square_grid_animation.h"
#include "game/ui/faders/fader_up_to_down_animation.h"
#include "game/ui/faders/fader_wave_animation.h"
#include "game/ui/faders/scene_fader_contoller.h"
#include "host_fixture.h"

namespace {

using engine::ui::CanvasGroup;
using engine::ui::Image;

class Faders : public HostTest {
 protected:
  template <class T>
  T* Add(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto* o = host.CreateObject(name);
    if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
    o->AddComponent<engine::ui::RectTransform>();
    return o->AddComponent<T>();
  }
  // Builds a fader with its designer values set before its creation step.
  template <class T, class Setup>
  T* MakeFader(Setup setup) {
    auto* o = host.CreateObject("Fader");
    T* f = nullptr;
    {
      // The batch holds back the creation step until this scope closes, so setup must run inside
      // it. Fields set after the scope would come too late for faders that build their parts from
      // them, such as the grids and bands.
      engine::Host::LifecycleBatch batch(host);
      f = o->AddComponent<T>();
      setup(*f, o);
      batch.Add(o);
    }
    return f;
  }
  // Plays Show, then Hide, each to its callback; returns both durations.
  std::pair<double, double> PlayBoth(game::ISceneFaderAnimation& fader) {
    int shown = 0, hidden = 0;
    const double start = Now();
    double shownAt = -1, hiddenAt = -1;
    fader.Show([&] {
      ++shown;
      shownAt = Now();
    });
    // Gives up after 640 frames, which is 10 s of game time. A fader that never calls back then
    // fails the count check below instead of hanging the test.
    for (int i = 0; i < 64 * 10 && !shown; ++i) Frames(1);
    // Read again after the Show loop, so the Hide duration does not include the time Show took.
    const double hideStart = Now();
    fader.Hide([&] {
      ++hidden;
      hiddenAt = Now();
    });
    for (int i = 0; i < 64 * 10 && !hidden; ++i) Frames(1);
    // Runs on for a second after both callbacks, so that one fired twice pushes its counter past
    // 1.
    Seconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    return {shownAt - start, hiddenAt - hideStart};
  }
};

TEST_F(Faders, BlackScreenFadesAndCountsDots) {
  Image* image = Add<Image>("Black");
  CanvasGroup* textGroup = Add<CanvasGroup>("LoadingGroup");
  auto* text = textGroup->Object().AddComponent<engine::ui::Text>();
  auto* f = MakeFader<game::FaderBlackScreenAnimation>([&](auto& f, auto*) {
    f.fadeImage = image;
    f.loadingTextCanvas = textGroup;
    f.loadingText = text;
  });
  f->ShowImmediately();
  EXPECT_EQ(image->color.a, 1);
  f->HideImmediately();
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(textGroup->alpha, 0);
  const auto [show, hide] = PlayBoth(*f);
  // The tolerance is two frames, about 0.031 s, around a fade of 32 frames.
  EXPECT_NEAR(show, 0.5, 2.0 / 64);
  EXPECT_NEAR(hide, 0.5, 2.0 / 64);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(textGroup->alpha, 0);
  // 0–3 dots, one more every second of game time.
  const double t = Now();
  // The dot count is the whole seconds of the clock modulo 4. At t = 6.25 the remainder is 2.25,
  // giving two dots; a second later there are three, and after three the count wraps to none.
  const int dots = static_cast<int>(std::floor(std::fmod(t, 4.0)));
  EXPECT_EQ(f->LoadingText(), "Loading" + std::string(dots, '.'));
  Seconds(1);
  EXPECT_EQ(f->LoadingText(), "Loading" + std::string((dots + 1) % 4, '.'));
}

TEST_F(Faders, CircleScalesAndFadesItsItemsTogether) {
  Image* a = Add<Image>("A");
  Image* b = Add<Image>("B");
  Image* logo = Add<Image>("Logo");
  auto* f = MakeFader<game::FaderCircleAnimation>([&](auto& f, auto*) {
    f.animationItems.push_back({a, 2.0f, 0.0f, 0.5f, 0.25f, 0.5f, 0.25f, false});
    f.animationItems.push_back({b, 3.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.5f, true});
    f.logo = logo;
  });
  f->ShowImmediately();
  EXPECT_EQ(a->GetTransform().LocalScale(), glm::vec3(2));
  // The logo runs opposite to the items: with the cover fully shown it is scaled down to nothing.
  EXPECT_EQ(logo->GetTransform().LocalScale(), glm::vec3(0));
  f->HideImmediately();
  EXPECT_FALSE(f->Object().ActiveSelf());
  // HideImmediately has switched off the fader's own object, so it is switched on again before the
  // animations are played.
  f->Object().SetActive(true);
  const auto [show, hide] = PlayBoth(*f);
  EXPECT_NEAR(show, 0.5, 2.0 / 64);
  EXPECT_NEAR(hide, 0.5, 2.0 / 64);
  EXPECT_EQ(a->GetTransform().LocalScale(), glm::vec3(0)) << "everything at zero after Hide";
  EXPECT_EQ(b->color.a, 0);
}

TEST_F(Faders, LogosFinishAfterEveryDelayAndOneAnimationTime) {
  std::vector<engine::SceneObject*> logos;
  for (int i = 0; i < 4; ++i) logos.push_back(host.CreateObject("Logo"));
  auto* f = MakeFader<game::FaderLogosScaleAnimation>([&](auto& f, auto*) {
    for (auto* l : logos) f.items.emplace_back(l);
    f.itemAppearTime = 0.5f;
    f.itemHideTime = 0.25f;
    f.itemAnimationDelay = 0.125f;
  });
  f->HideImmediately();
  for (auto* l : logos) EXPECT_EQ(l->GetTransform().LocalScale(), glm::vec3(0));
  const auto [show, hide] = PlayBoth(*f);
  // The delay counts once per logo, the last one included: 4 × 0.125 + 0.5 = 1.0 s to show, and 4
  // × 0.125 + 0.25 = 0.75 s to hide.
  EXPECT_NEAR(show, 0.125 * 4 + 0.5, 1.5 / 64);
  EXPECT_NEAR(hide, 0.125 * 4 + 0.25, 1.5 / 64);
  for (auto* l : logos) EXPECT_EQ(l->GetTransform().LocalScale(), glm::vec3(0));
}

TEST_F(Faders, CloudsComeBackToTheirStartAndParkAtZero) {
  Image* bg = Add<Image>("Bg");
  Image* left = Add<Image>("Left");
  Image* right = Add<Image>("Right");
  // Set before the fader is created, because these are the positions it has to bring the clouds
  // back to after parking them at x = 0.
  left->GetRectTransform()->anchoredPosition.x = -300;
  right->GetRectTransform()->anchoredPosition.x = 400;
  auto* f = MakeFader<game::FaderCloudAnimation>([&](auto& f, auto*) {
    f.bgImage = bg;
    f.leftParts.emplace_back(left);
    f.rightParts.emplace_back(right);
    f.minMaxMoveTime = {0.25f, 0.5f};
  });
  f->HideImmediately();
  EXPECT_EQ(left->GetRectTransform()->anchoredPosition.x, 0);
  int shown = 0;
  f->Show([&] { ++shown; });
  // Half a second is the upper end of minMaxMoveTime, so both clouds must have arrived by now
  // whatever time within the range they take.
  Seconds(0.5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(left->GetRectTransform()->anchoredPosition.x, -300);
  EXPECT_EQ(right->GetRectTransform()->anchoredPosition.x, 400);
  EXPECT_EQ(bg->color.a, 1);
  const auto [s, h] = PlayBoth(*f);
  EXPECT_NEAR(h, 0.5, 1.5 / 64);
  EXPECT_EQ(right->GetRectTransform()->anchoredPosition.x, 0);
  EXPECT_EQ(right->GetRectTransform()->anchoredPosition.y, 0) << "clouds only move sideways";
}

TEST_F(Faders, SquareGridsBuildACheckerboardAndRevealEveryPart) {
  host.GetInput().SetScreenSize({540, 960});
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "random" : "wave");
    auto* parent = host.CreateObject("Parts");
    auto* row = host.CreateObject("RowTemplate");
    row->SetActive(false);
    Image* white = Add<Image>("White");
    Image* red = Add<Image>("Red");
    white->Object().SetActive(false);
    red->Object().SetActive(false);
    const auto setup = [&](auto& f, auto*) {
      f.horizontalPartTemplates = {white, red};
      f.verticalPartTemplate = row;
      f.partParrent = parent;
      f.partCountCoef = 60;  // 540 / 60 = 9 columns, 960 / 60 = 16 rows
      f.partsPerIterationCoef = 0.5f;
    };
    // The two branches yield pointers to different classes, so one is cast to the shared base to
    // give the conditional a common type.
    game::FaderSquareGridAnimation* f =
        kind == 0 ? static_cast<game::FaderSquareGridAnimation*>(MakeFader<game::FaderRandomSquareAnimation>(setup))
                  : MakeFader<game::FaderWaveSquareAnimation>(setup);
    // 9 columns by 16 rows make 144 parts. These two size checks are ASSERTs because the code
    // after them indexes into the rows.
    ASSERT_EQ(f->Parts().size(), 9u * 16u);
    // Half of the 16 rows is 8; half of the 9 columns would have been 4.5.
    EXPECT_EQ(f->PartsPerIteration(), 8);
    ASSERT_EQ(parent->GetTransform().ChildCount(), 16u);
    // Row 0 starts with the second template, row 1 with the first.
    EXPECT_EQ(parent->GetTransform().Child(0)->Child(0)->Object().Name(), "Red");
    EXPECT_EQ(parent->GetTransform().Child(1)->Child(0)->Object().Name(), "White");
    f->HideImmediately();
    int shown = 0;
    f->Show([&] { ++shown; });
    Seconds(1);
    EXPECT_EQ(shown, 1);
    for (const auto& p : f->Parts()) EXPECT_EQ(p->color.a, 1);
    // The next pass makes its own parent, so its count of 16 rows starts from an empty object.
    host.Destroy(parent);
    Frames(1);
  }
}

TEST_F(Faders, BandsRoundUpTheirCountAndFillFromAlternatingSides) {
  auto* parent = host.CreateObject("Bands");
  Image* a = Add<Image>("A");
  Image* b = Add<Image>("B");
  auto* f = MakeFader<game::FaderWaveAnimation>([&](auto& f, auto*) {
    f.waveTemplates = {a, b};
    f.waveParrent = parent;
    f.waveCount = 2.5f;
    f.animationTime = 0.5f;
  });
  // A count of 2.5 becomes three bands. The check stops the test here if there are fewer, since
  // the next lines index all three.
  ASSERT_EQ(f->Bands().size(), 3u);
  EXPECT_EQ(f->Bands()[0]->fillOrigin, 1);
  EXPECT_EQ(f->Bands()[1]->fillOrigin, 0);
  EXPECT_EQ(f->Bands()[2]->fillOrigin, 1);
  const auto [show, hide] = PlayBoth(*f);
  EXPECT_NEAR(show, 0.5, 1.5 / 64);
  EXPECT_NEAR(hide, 0.5, 1.5 / 64);
  EXPECT_EQ(f->Bands()[0]->fillAmount, 0);
  auto* none = MakeFader<game::FaderWaveAnimation>([&](auto& f, auto*) {
    f.waveTemplates = {a};
    f.waveParrent = parent;
    // Rounding up leaves zero at zero, so no band is built even though a template is present.
    f.waveCount = 0;
  });
  EXPECT_TRUE(none->Bands().empty());
}

TEST_F(Faders, TwoPanelsSlideAndSwap) {
  auto* up = Add<engine::ui::RectTransform>("Up");
  auto* down = Add<engine::ui::RectTransform>("Down");
  up->anchoredPosition.y = 960;
  down->anchoredPosition.y = -960;
  auto* f = MakeFader<game::FaderUpToDownAnimation>([&](auto& f, auto*) {
    f.upImage = up;
    f.downImage = down;
    f.animationTime = 0.5f;
  });
  f->ShowImmediately();
  // Shown at once, the upper panel is switched off while the lower one stays at its starting
  // offset of -960.
  EXPECT_FALSE(up->Object().ActiveSelf());
  EXPECT_EQ(down->anchoredPosition.y, -960);
  const auto [show, hide] = PlayBoth(*f);
  // Each direction lasts half of animationTime plus one frame: 0.25 + 0.0156, about 0.266 s.
  EXPECT_NEAR(show, 0.25 + 1.0 / 64, 1.5 / 64);
  EXPECT_NEAR(hide, 0.25 + 1.0 / 64, 1.5 / 64);
  EXPECT_TRUE(up->Object().ActiveSelf());
  EXPECT_EQ(up->anchoredPosition.y, 0);
}

TEST_F(Faders, TheControllerCoversAtOnceAndLoadsOnlyAfterShow) {
  auto* gameC = host.CreateObject("GameC")->AddComponent<game::GameC>();
  Image* image = Add<Image>("Black");
  auto* black = MakeFader<game::FaderBlackScreenAnimation>([&](auto& f, auto*) { f.fadeImage = image; });
  // Starts uncovered, so the full alpha seen after the first frame must come from the controller.
  black->HideImmediately();
  auto* controllerObject = host.CreateObject("FaderCanvas");
  game::SceneFaderContoller* controller = nullptr;
  {
    engine::Host::LifecycleBatch batch(host);
    controller = controllerObject->AddComponent<game::SceneFaderContoller>();
    controller->androidFader = black;
    batch.Add(controllerObject);
  }
  int loads = 0;
  gameC->OnLevelStartLoading.Subscribe([&](int) { ++loads; });
  Frames(1);
  EXPECT_EQ(image->color.a, 1) << "covered from the first frame";
  EXPECT_TRUE(controller->canvasGroup->blocksRaycasts);
  image->color.a = 0.5f;
  gameC->OnShowFadeUI.Raise();
  // With its default settings this fader takes 0.5 s. A quarter second is halfway, so nothing may
  // load yet; the further half second goes past the end.
  Seconds(0.25);
  EXPECT_EQ(loads, 0) << "loading waits for the cover";
  Seconds(0.5);
  EXPECT_EQ(loads, 1);
  gameC->OnLevelLoaded.Raise(1);
  // The end of loading only starts the uncovering, so touches stay blocked until the fade has run.
  EXPECT_TRUE(controller->canvasGroup->blocksRaycasts);
  Seconds(1);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(controller->canvasGroup->blocksRaycasts) << "touches pass once uncovered";
}

}  // namespace
