/*
 * Drives the quest label's count text, dish picture and canvas-group fade, and reads the results
 * back from those parts. Each test gets a fresh label with all three parts wired; the picture sits
 * on an object of its own. Text and picture are checked right after the call, while fades need
 * Seconds to pass first.
 */
#include "game/progression/quest_world_ui.h"

#include "engine/platform/log.h"
#include "host_fixture.h"

namespace {

using game::QuestUiView;
using game::QuestWorldUi;

class QuestLabel : public HostTest {
 protected:
  void SetUp() override {
    engine::SceneObject* o = host.CreateObject("quest label");
    label = o->AddComponent<QuestWorldUi>();
    label->text = o->AddComponent<engine::ui::Text>();
    label->thisUi = o->AddComponent<engine::ui::CanvasGroup>();
    label->questImage = host.CreateObject("picture")->AddComponent<engine::ui::Image>();
  }
  float Alpha() const { return label->thisUi->alpha; }
  QuestWorldUi* label = nullptr;
};

TEST_F(QuestLabel, ShowsTheCountOfTheGoalAndItsDish) {
  const struct {
    int collected, needed;
    const char* text;
  } cases[] = {{0, 3, "0/3"}, {1, 3, "1/3"}, {12, 20, "12/20"}};
  for (const auto& c : cases) {
    label->SetQuestUi(QuestUiView{c.collected, c.needed, "emoji:🍔"});
    EXPECT_EQ(label->text->text, c.text);
  }
  EXPECT_EQ(label->questImage->sprite, "emoji:🍔");
}

TEST_F(QuestLabel, NoQuestEmptiesTheTextAndKeepsThePicture) {
  label->SetQuestUi(QuestUiView{1, 3, "emoji:🍕"});
  label->SetQuestUi(nullptr);
  EXPECT_EQ(label->text->text, "");
  EXPECT_EQ(label->questImage->sprite, "emoji:🍕");

  label->SetQuestUi(QuestUiView{0, 2, ""});
  EXPECT_EQ(label->text->text, "0/2");
  EXPECT_EQ(label->questImage->sprite, "emoji:🍕") << "an unknown picture leaves the one shown";
}

TEST_F(QuestLabel, FadesInAndOutInAFifthOfASecondTheLaterFadeWinning) {
  label->thisUi->alpha = 0;
  label->Show();
  // An eighth of a second falls inside the 0.2 s fade; two of them, 0.25 s, fall past its end.
  Seconds(0.125);
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  Seconds(0.125);
  EXPECT_FLOAT_EQ(Alpha(), 1);

  label->Hide();
  Seconds(0.1);
  label->Show();  // changed its mind half way
  // The wait outlasts both fades, so the alpha read next is the settled one: it is 1 only if the
  // interrupted hide doesn't have the last word.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  label->Hide();
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(QuestLabel, MissingPartsAreReportedAndHarmless) {
  label->text.Reset();
  label->thisUi.Reset();
  label->questImage.Reset();
  engine::LogCapture log;
  label->SetQuestUi(QuestUiView{1, 3, "emoji:🍔"});
  label->Show();
  // Gives a fade begun without a canvas group the frames in which it would touch one.
  Seconds(0.3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no text"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no canvas group"));
}

}  // namespace
