#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Kind = engine::InputEvent::Kind;

TEST(InputScript, ReadsEveryKindAndExpandsTapsAndKeys) {
  engine::InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse(R"({"events": [
      {"time": 1.0, "kind": "tap", "x": 10, "y": 20},
      {"frame": 5, "kind": "down", "x": 1, "y": 2}, {"frame": 6, "kind": "move", "x": 3, "y": 4},
      {"frame": 7, "kind": "up", "x": 3, "y": 4}, {"frame": 8, "kind": "key", "key": "F"},
      {"frame": 9, "kind": "wheel", "delta": -1.5}]})", &error)) << error;
  const auto& e = s.Events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].frame, 5);
  EXPECT_EQ(e[3].event.kind, Kind::KeyDown);
  EXPECT_EQ(e[3].event.key, engine::Key::F);
  EXPECT_EQ(e[4].frame, 9) << "a key goes up the frame after";
  EXPECT_EQ(e[6].frame, 60) << "time is seconds at 60 frames per second";
  EXPECT_EQ(e[7].event.kind, Kind::PointerUp);
  EXPECT_EQ(e[7].frame, 61);
}

TEST(InputScript, BadFilesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "\"events\""},
      {R"({"events": [{"frame": 1}]})", "kind"},
      {R"({"events": [{"kind": "tap", "x": 1, "y": 1}]})", "frame"},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": 1}]})", "\"y\""},
      {R"({"events": [{"frame": 1, "kind": "key", "key": "Hyper"}]})", "key"},
      {R"({"events": [{"frame": 1, "kind": "dance"}]})", "dance"},
  };
  for (auto [text, says] : cases) {
    engine::InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(text, &error)) << text;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(InputScript, FeedsEachFrameItsEventsAndSavesWhatItHolds) {
  engine::InputScript s;
  s.Add(3, {Kind::PointerDown, {5, 6}, engine::Key::Unknown, 0});
  s.Add(3, {Kind::PointerUp, {5, 6}, engine::Key::Unknown, 0});
  s.Add(4, {Kind::KeyDown, {}, engine::Key::E, 0});
  engine::Input input;
  for (int64_t f = 1; f <= 2; ++f) s.Feed(input, f);
  input.BeginFrame();
  EXPECT_TRUE(input.FrameEvents().empty());
  s.Feed(input, 3);
  input.BeginFrame();
  EXPECT_EQ(input.FrameEvents().size(), 2u);
  EXPECT_TRUE(input.PointerDown());
  const auto path = std::filesystem::temp_directory_path() / "mr-input-script.json";
  std::string error;
  ASSERT_TRUE(s.Save(path, &error)) << error;
  engine::InputScript back;
  ASSERT_TRUE(back.Load(path, &error)) << error;
  std::filesystem::remove(path);
  ASSERT_EQ(back.Events().size(), 3u);
  EXPECT_EQ(back.Events()[2].event.key, engine::Key::E);
  EXPECT_EQ(back.Events()[1].event.position, glm::vec2(5, 6));
}

}  // namespace
