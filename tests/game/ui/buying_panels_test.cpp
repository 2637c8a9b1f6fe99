/*
 * Tests the buying side of the UI: the short message, the restaurant offer panel, the switch
 * arrows with their money badge, and the crate button. The tests build bare scene objects, wire
 * them by hand into the public fields of the component, then call its methods or click its
 * buttons. Results are read from alphas, scales, sprites, active flags and counters once some time
 * has run, so the frame counts rely on a host that steps 64 frames a second.
 */
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/buttons_switch_ui.h"
#include "game/ui/buy_panel_ui.h"
#include "game/ui/buy_ui.h"
#include "game/ui/out_of_space_ui.h"
#include "host_fixture.h"

namespace {

class Panels : public HostTest {
 protected:
  // Makes a new object with one component on it. The object is handed back through the holder, for
  // tests that switch it on and off or add a second component to it.
  template <class T>
  T* Part(engine::SceneObject*& holder, const char* name) {
    holder = host.CreateObject(name);
    return holder->AddComponent<T>();
  }
  template <class T>
  T* Part(const char* name) {
    engine::SceneObject* ignored = nullptr;
    return Part<T>(ignored, name);
  }
};

TEST_F(Panels, AMessageShowsForSixTenthsOfASecondAndDropsRequestsMeanwhile) {
  auto* message = Part<game::OutOfSpaceUI>("Message");
  auto* group = Part<engine::ui::CanvasGroup>("Group");
  group->alpha = 0;
  message->outOfSpaceui = group;
  message->Show();
  Frames(7);  // the fade-in takes 0.1 s, a little over six frames; the fade-out follows at once
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // 7 frames are about 0.11 s, so this lands near 0.28 s, well inside the first message.
  Seconds(0.175);
  message->Show();  // 0.3 s after the first: dropped
  // Now at about 0.63 s. Had the second request been queued or restarted the message, it would
  // still be on screen here.
  Seconds(0.35);
  EXPECT_FALSE(message->IsShowed());
  EXPECT_FLOAT_EQ(group->alpha, 0) << "one message only, over by 0.6 s";
  Seconds(0.05);
  message->Show();  // 0.7 s after the first: a new message
  EXPECT_TRUE(message->IsShowed());
  Frames(7);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

// A message reads over any background only while it is nearly opaque: it is
// so for most of its time on screen, not only at its peak.
TEST_F(Panels, AMessageIsNearlyOpaqueForMostOfItsTime) {
  auto* message = Part<game::OutOfSpaceUI>("Message");
  auto* group = Part<engine::ui::CanvasGroup>("Group");
  group->alpha = 0;
  message->outOfSpaceui = group;
  message->Show();
  int shown = 0, opaque = 0;
  // The cap of 64 frames, one second, makes a message that never ends fail the length check
  // instead of looping forever.
  while (message->IsShowed() && shown < 64) {
    Frames(1);
    ++shown;
    if (group->alpha >= 0.9f) ++opaque;
  }
  EXPECT_NEAR(shown, 0.6 * 64, 2) << "the message keeps its 0.6 s";
  // A message of 38 frames needs at least 23 of them at 0.9 or more, which leaves only the
  // remainder for both fades.
  EXPECT_GE(opaque, 0.6 * shown) << opaque << " of " << shown << " frames at 90% or more";
}

TEST_F(Panels, AMessageWithoutItsGroupShowsNothingAndStaysReady) {
  // The group is left unset on purpose. Show must not mark the message as showing, since there is
  // no fade to end it.
  auto* message = Part<game::OutOfSpaceUI>("Message");
  engine::LogCapture log;
  message->Show();
  EXPECT_FALSE(message->IsShowed());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no canvas group"));
}

class BuyPanel : public Panels {
 protected:
  void SetUp() override {
    panel = Part<game::BuyPanelUI>("BuyPanel");
    // The panel component and the part it shows sit on separate objects, so hiding the part leaves
    // the component's own object active.
    group = Part<engine::ui::CanvasGroup>(panelObject, "Panel");
    group->alpha = 0;
    panelObject->SetActive(false);
    panel->outOfSpaceui = group;
    panel->panelTransform = panelObject;
    engine::SceneObject* buttonObject = nullptr;
    buyButton = Part<engine::ui::Button>(buttonObject, "Buy");
    // The look sits on the same object as the button; the tests read the enabled or disabled
    // sprite from it.
    buttonLook = buttonObject->AddComponent<engine::ui::Image>();
    panel->buttonBuy = buyButton;
    panel->textForCoin = Part<engine::ui::Text>("Price");
    panel->spriteForRes = Part<engine::ui::Image>("Picture");
    panel->coinImage = Part<engine::ui::Image>("Coin");
    panel->nameRestaraunt = Part<engine::ui::Text>("Name");
    panel->textLvl = Part<engine::ui::Text>(levelPart, "Level");
    // The level text's own object doubles as its container, so hiding the container hides the text
    // too.
    panel->lvlContainer = levelPart;
    panel->activeButton = "buy_on";
    panel->dontActive = "buy_off";
    panel->activeCoin = "coin_on";
    panel->dontActiveCoin = "coin_off";
  }
  // Everything but the two flags is fixed: price 2500, picture, name and needed level 5. Each
  // purchase adds one to the counter.
  void Offer(bool open, bool hasLevel) {
    panel->Show(open, 2500, "asian", "Asian", 5, hasLevel, [this] { ++bought; });
  }

  game::BuyPanelUI* panel = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  engine::SceneObject* panelObject = nullptr;
  engine::SceneObject* levelPart = nullptr;
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Image* buttonLook = nullptr;
  int bought = 0;
};

TEST_F(BuyPanel, AClosedRestaurantBelowItsLevelShowsADisabledOfferWithTheLevelNeeded) {
  Offer(false, false);
  EXPECT_TRUE(panelObject->ActiveSelf());
  // 2500 is shown shortened to thousands with two decimals.
  EXPECT_EQ(panel->textForCoin->text, "2.50K");
  EXPECT_EQ(panel->spriteForRes->sprite, "asian");
  EXPECT_EQ(panel->nameRestaraunt->text, "Asian");
  EXPECT_EQ(buttonLook->sprite, "buy_off");
  EXPECT_EQ(panel->coinImage->sprite, "coin_off");
  EXPECT_TRUE(levelPart->ActiveSelf());
  EXPECT_EQ(panel->textLvl->text, "NEED LEVEL 5");
  // A click on the disabled offer goes through the real button, so this proves the purchase is
  // blocked and not just drawn as blocked.
  buyButton->Click();
  EXPECT_EQ(bought, 0);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(BuyPanel, WithTheLevelReachedTheButtonBuysOncePerPressHoweverOftenItWasShown) {
  Offer(false, false);
  Offer(false, true);
  Offer(false, true);
  EXPECT_FALSE(levelPart->ActiveSelf());
  EXPECT_EQ(buttonLook->sprite, "buy_on");
  EXPECT_EQ(panel->coinImage->sprite, "coin_on");
  // Two offers with the level reached each brought an action. If showing added to the old one
  // instead of replacing it, this click would buy twice.
  buyButton->Click();
  EXPECT_EQ(bought, 1);
}

TEST_F(BuyPanel, AnOpenRestaurantFadesThePanelAwayAndItsButtonBuysNothingMeanwhile) {
  Offer(false, true);
  Seconds(0.5);
  Offer(true, true);
  buyButton->Click();
  EXPECT_EQ(bought, 0);
  // The action is gone as soon as the fade starts, not when it ends; otherwise a press on the
  // fading panel could buy a restaurant already open.
  EXPECT_EQ(buyButton->onClick.Count(), 0u);
  Seconds(0.1);
  EXPECT_TRUE(panelObject->ActiveSelf()) << "still fading";
  // 0.25 s after the offer was withdrawn the fade is over, and only then is the object switched
  // off.
  Seconds(0.15);
  EXPECT_FALSE(panelObject->ActiveSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

class SwitchButtons : public Panels {
 protected:
  void SetUp() override {
    ui = Part<game::ButtonsSwitchUI>("Switch");
    ui->buttonLeft = Part<engine::ui::Button>(left, "Left");
    ui->buttonRight = Part<engine::ui::Button>(right, "Right");
    badge = Part<engine::ui::Image>("Badge");
    ui->haveMoneyImage = badge;
  }
  // One axis is enough, as the tests look only at the badge's overall size.
  float BadgeScale() const { return badge->GetTransform().LocalScale().x; }

  game::ButtonsSwitchUI* ui = nullptr;
  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;
  engine::ui::Image* badge = nullptr;
};

TEST_F(SwitchButtons, EachButtonStepsTheWayItPointsWithOnlyItsLatestAction) {
  std::vector<int> steps;
  // The offset marks the replaced action: if it still ran, 99 would appear among the steps.
  ui->ShowLeft([&](int i) { steps.push_back(100 + i); });
  ui->ShowLeft([&](int i) { steps.push_back(i); });
  ui->ShowRight([&](int i) { steps.push_back(i); });
  ui->buttonLeft->Click();
  ui->buttonRight->Click();
  EXPECT_EQ(steps, (std::vector<int>{-1, 1}));
}

TEST_F(SwitchButtons, OneIsTheRightButtonZeroTheLeftAndOtherNumbersNeither) {
  ui->ActiveButton(false, 1);
  EXPECT_FALSE(right->ActiveSelf());
  EXPECT_TRUE(left->ActiveSelf());
  ui->ActiveButton(false, 0);
  EXPECT_FALSE(left->ActiveSelf());
  // Both buttons are hidden by now, so asking for true with an unknown number would show if it
  // reached either of them.
  ui->ActiveButton(true, 2);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
}

TEST_F(SwitchButtons, TheMoneyBadgeGrowsThenPulsesAndShrinksAwayWhenTurnedOff) {
  badge->GetTransform().SetLocalScale(glm::vec3(0));
  ui->ShowMoneyHave(true);
  Seconds(0.5);
  EXPECT_NEAR(BadgeScale(), 1, 1e-4);
  Seconds(1);
  EXPECT_NEAR(BadgeScale(), 0.5, 2e-3) << "one second toward the pulse's other scale";
  Seconds(1);
  EXPECT_NEAR(BadgeScale(), 1, 2e-3) << "and back";
  ui->ShowMoneyHave(true);  // again while on: restarts, no second pulse fights it
  // A pulse left over from the first call would be pulling the scale below 1 by now.
  Seconds(0.5);
  EXPECT_NEAR(BadgeScale(), 1, 1e-4);
  ui->ShowMoneyHave(false);
  Seconds(0.2);
  EXPECT_NEAR(BadgeScale(), 0, 1e-4);
  // A pulse that survived the switch-off would have moved the scale away from zero within this
  // second.
  Seconds(1);
  EXPECT_NEAR(BadgeScale(), 0, 1e-4) << "the pulse is over";
}

TEST_F(Panels, TheHudCrateButtonAnnouncesAPurchaseRequest) {
  engine::SceneObject* buttonObject = nullptr;
  auto* screenButton = Part<engine::ui::Button>(buttonObject, "CrateButton");
  // Sits on the same object as the screen button, whose click it turns into the purchase request.
  auto* buyButton = buttonObject->AddComponent<game::BuyButton>();
  auto* buyUi = Part<game::BuyUi>("BuyUi");
  buyUi->buyButton = buyButton;
  int requests = 0;
  buyButton->OnBuyingCrate.Subscribe([&] { ++requests; });
  Frames(1);
  buyButton->Init();  // a second binding changes nothing
  screenButton->Click();
  // Were the click bound once per Init, the single press would count two requests.
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(buyUi->GetBuyButton(), buyButton);
}

}  // namespace
