/*
 * Drives a slider, a toggle and a text field with simulated touches, typed text and keys, then
 * checks their values, their events and the child elements they move or hide. The slider and text
 * field fixtures build their control in the constructor and subscribe recorders to its events, so
 * a test can compare the full series of notifications at its end. Those lists are never reset, so
 * an expected list covers everything since the fixture was built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// The canvas comes from a member initializer, so it exists before the constructor of a derived
// fixture adds controls to it.
class Controls : public UiTest {
 protected:
  Canvas* canvas = MakeCanvas();
};

// A slider over x 100..500 at y 100..140; the fill and handle live in a
// slide area that covers the whole slider.
class SliderTest : public Controls {
 protected:
  SliderTest() {
    Image* background = AddImage(canvas, "Slider", {100, 100, 400, 40});
    slider = background->Object().AddComponent<Slider>();
    RectTransform* area = AddRect(background, "Area", {});
    area->Stretch();
    fill = AddRect(area, "Fill", {});
    fill->Stretch();
    handle = AddRect(area, "Handle", {0, 0, 20, 40});
    // The slider shows its value through the anchors of these two, so the tests read anchorMin and
    // anchorMax as fractions of the slide area.
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->maxValue = 10;
    slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
  }
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
  // The press alone sets the value: (200 - 100) / 400 is 0.25, and a quarter of the maximum 10 is
  // 2.5.
  Press({200, 120});
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  Move({400, 130});
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
  // Both coordinates are far outside the slider. By x alone the value would be 20, so this shows
  // the clamp as well as the hold on the finger.
  Move({900, 900});
  EXPECT_FLOAT_EQ(slider->value, 10) << "clamped; the drag keeps the slider";
  Release({900, 900});
  Move({100, 120});
  EXPECT_FLOAT_EQ(slider->value, 10) << "released: moves do nothing";
  // Three entries only: neither the release, which leaves the value at 10, nor the later move
  // reports a change.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersDirectionsAndInteractable) {
  slider->wholeNumbers = true;
  Tap({190, 120});  // 22.5%
  EXPECT_FLOAT_EQ(slider->value, 2);
  slider->direction = SliderDirection::RightToLeft;
  // The same spot now counts from the right: 1 - 0.225 is 0.775, so 7.75 rounds to 8. The fill
  // hangs on the right edge and starts at 1 - 0.8 = 0.2.
  Tap({190, 120});
  EXPECT_FLOAT_EQ(slider->value, 8);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.2f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  slider->interactable = false;
  // This spot would give a value near 0, so an unchanged 8 proves that the touch was ignored.
  Tap({480, 120});
  EXPECT_FLOAT_EQ(slider->value, 8);
  // Being non-interactable stops touches but not code, and 42 is cut to the maximum.
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->value, 10) << "code is clamped too";
}

TEST_F(Controls, AToggleFlipsOnClickAndShowsItsCheckMark) {
  Image* box = AddImage(canvas, "Toggle", {100, 100, 50, 50});
  Toggle* toggle = box->Object().AddComponent<Toggle>();
  Image* check = AddImage(box, "Check", {10, 10, 30, 30});
  // The mark spans 110 to 140 on both axes, right under the taps at (120, 120). As no raycast
  // target it leaves the hit to the box.
  check->raycastTarget = false;
  toggle->graphic = check;
  std::vector<bool> values;
  toggle->onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
  // The graphic was set through a field, so a frame runs before the mark has to match the off
  // state.
  Frames(1);
  EXPECT_FALSE(check->Enabled());
  Tap({120, 120});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->Enabled());
  Tap({120, 120});
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

class InputFieldTest : public Controls {
 protected:
  InputFieldTest() {
    Image* box = AddImage(canvas, "Name", {100, 100, 400, 60});
    field = box->Object().AddComponent<InputField>();
    shown = AddRect(box, "Text", {0, 0, 400, 60})->Object().AddComponent<Text>();
    hint = AddRect(box, "Placeholder", {0, 0, 400, 60})->Object().AddComponent<Text>();
    hint->text = "Your name";
    field->textComponent = shown;
    field->placeholder = hint;
    field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
  }
  // The recorders go before the host, whose teardown may still end an edit.
  ~InputFieldTest() override {
    field->onValueChanged.Clear();
    field->onEndEdit.Clear();
  }
  // A frame has to run for the field to take the queued text. One call is one piece of input and
  // gives one change event, however many characters it holds.
  void Type(const std::string& s) {
    host.GetInput().QueueText(s);
    Frames(1);
  }
  InputField* field;
  Text* shown;
  Text* hint;
  // Each change holds the whole text after the edit, not just the piece that was typed.
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, AClickFocusesThenTypingBackspaceAndEnterEdit) {
  Type("ignored");
  EXPECT_EQ(field->text, "") << "not focused yet";
  Tap({200, 130});
  ASSERT_TRUE(field->IsFocused());
  Type("Zoë");
  Type("!");
  EXPECT_EQ(field->text, "Zoë!");
  EXPECT_EQ(shown->text, "Zoë!|") << "a caret while focused";
  EXPECT_FALSE(hint->Enabled());
  // The first press removes the "!", the second the "ë", which takes two bytes in UTF-8. Removing
  // one byte would leave broken text.
  Key(engine::Key::Backspace);
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->text, "Zo") << "backspace removes whole code points";
  Key(engine::Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(shown->text, "Zo");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë!", "Zoë", "Zo"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
}

TEST_F(InputFieldTest, IntegerFieldsAndLimitsKeepOnlyWhatFits) {
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = 4;
  Tap({200, 130});
  // A leading minus is kept while the letter, the dot and the space are dropped, leaving -12345.
  // The limit of 4 counts the minus, so -123 remains.
  Type("-1a2.3 45");
  EXPECT_EQ(field->text, "-123");
  // Text set by code passes the same filter: a minus inside the number goes, then the limit cuts
  // 12345 to 1234.
  field->SetText("12-34x5");
  EXPECT_EQ(field->text, "1234");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Tap({200, 130});
  Type("Ann");
  // Nothing lies at this spot, so a press on empty space is enough to end the edit and report it,
  // without Enter.
  Tap({900, 1500});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
  Type("x");
  EXPECT_EQ(field->text, "Ann");
  field->SetText("");
  Frames(1);
  EXPECT_TRUE(hint->Enabled()) << "the placeholder is back for an empty field";
}

}  // namespace
}  // namespace ui_test
