/*
 * Takes scene text through the whole path from JSON to a working screen: the text is parsed into a
 * scene file, a builder creates its objects in a new scene of the host, and the components are
 * then looked up by type. The first test follows this as far as a click and a draw list; the
 * second gives a bad value and checks that loading goes on. Each step needs the one before, so
 * parse and build are asserted and print their error text.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class UiSceneFile : public UiTest {};

// Screens are designer data: a scene file builds a canvas with a button and
// its label, and the button works.
TEST_F(UiSceneFile, AScreenBuiltFromASceneFileDrawsAndClicks) {
  const char* text = R"({"name": "Screen", "objects": [
    {"id": "canvas", "name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas", "values": {"sortingOrder": 3}}],
     "children": [
      {"id": "play", "name": "Play", "components": [
        {"type": "RectTransform", "values": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [100, 100], "sizeDelta": [300, 120]}},
        {"type": "Image", "values": {"color": [0.2, 0.8, 0.3, 1], "type": "sliced"}},
        {"type": "Button", "values": {"targetGraphic": "#play"}}],
       "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "values": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "values": {"text": "Play", "fontSize": 48, "alignment": "middleCenter"}}]}]}]}]})";
  engine::SceneFile file;
  std::string error;
  ASSERT_TRUE(engine::ParseSceneText(text, file, &error)) << error;
  engine::Scene* scene = host.Scenes().CreateScene("Screen");
  ASSERT_TRUE(engine::SceneBuilder(host, *scene).Build(file.objects, nullptr, &error)) << error;

  Button* play = host.FindObjectOfType<Button>();
  ASSERT_NE(play, nullptr);
  // The file names the graphic by object id, "#play", and the builder has to turn that into the
  // Image component on the same object as the button.
  EXPECT_EQ(play->TargetGraphic(), play->GetComponent<Image>());
  EXPECT_EQ(play->GetComponent<Image>()->type, ImageType::Sliced);
  EXPECT_EQ(host.FindObjectOfType<Canvas>()->sortingOrder, 3);
  Text* label = host.FindObjectOfType<Text>();
  EXPECT_EQ(label->alignment, Alignment::MiddleCenter);
  // The label's anchors span its parent and its sizeDelta is zero, so it takes the button's full
  // 300 by 120.
  EXPECT_EQ(label->GetComponent<RectTransform>()->Size(), glm::vec2(300, 120));

  int clicks = 0;
  play->onClick.Subscribe([&] { ++clicks; });
  // The button covers 100 to 400 by 100 to 220, so this is its exact centre. The label lies over
  // the same spot and must not keep the tap from the button.
  Tap({250, 160});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().BuildDrawList().batches.size(), 2u) << "the button's quad, then its label";
}

TEST_F(UiSceneFile, AnUnknownEnumNameIsReportedAndTheDefaultKept) {
  const char* text = R"({"name": "Bad", "objects": [{"name": "Canvas", "components": [
    {"type": "Canvas", "values": {"renderMode": "sideways", "sortingOrder": 2}}]}]})";
  // Has to exist before the parse and the build, or a warning logged during either would be
  // missed.
  engine::LogCapture log;
  engine::SceneFile file;
  std::string error;
  ASSERT_TRUE(engine::ParseSceneText(text, file, &error)) << error;
  engine::Scene* scene = host.Scenes().CreateScene("Bad");
  ASSERT_TRUE(engine::SceneBuilder(host, *scene).Build(file.objects, nullptr, &error)) << error;
  Canvas* canvas = host.FindObjectOfType<Canvas>();
  // The bad name costs one field its value and nothing more: parse and build still succeed, and
  // the overlay mode remains.
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->sortingOrder, 2) << "the rest of the values still load";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "sideways"));
}

}  // namespace
}  // namespace ui_test
