/*
 * Makes saving fail and then work again through the test store, checking that the notice's alpha
 * follows.
 */
#include "game/ui/save_notice_ui.h"

#include "engine/platform/log.h"
#include "game/game_fixture.h"

namespace {

class SaveNotice : public GameTest {
 protected:
  game::SaveNoticeUI* MakeNotice() {
    auto* o = host->CreateObject("SaveNotice");
    group = o->AddComponent<engine::ui::CanvasGroup>();
    label = host->CreateObject("Text")->AddComponent<engine::ui::Text>();
    auto* notice = o->AddComponent<game::SaveNoticeUI>();
    notice->group = group;
    notice->label = label;
    return notice;
  }
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::Text* label = nullptr;
};

TEST_F(SaveNotice, ShowsWhileTheGameCannotSaveAndHidesOnceItCan) {
  StartHost();
  AddSaveStore(0);
  MakeNotice();
  // Lets the notice settle while writes still succeed, so the zero alpha is its normal state.
  Frames(2);
  EXPECT_EQ(group->alpha, 0.0f);
  store->SetFailWrites(true);
  engine::LogCapture quiet;
  game::SLS::Data().Game.Coins.SetValue(3);
  Frames(1);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_NE(label->text.find("not saved"), std::string::npos) << label->text;
  store->SetFailWrites(false);
  // A second change of value gives the game something new to save, and the notice clears on the
  // next frame.
  game::SLS::Data().Game.Coins.SetValue(4);
  Frames(1);
  EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
