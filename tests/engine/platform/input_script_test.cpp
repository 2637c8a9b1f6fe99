/*
 * Tests how an input script is read from JSON, filled by hand, saved and played back. Parse or
 * Load fills a script in one go, while Add and AddStep fill it piece by piece, and either way the
 * events end up sorted by frame. Playback hands the events of one frame at a time to an
 * engine::Input through Feed, and BeginFrame then makes them visible in FrameEvents, so Feed has
 * to come first. Refused input is checked by its message and by what the script still holds
 * afterwards.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/platform/log.h"

namespace {

using Kind = engine::InputEvent::Kind;

// What a script hands the input frame by frame, up to its last frame.
std::vector<engine::ScriptedInput> Replayed(engine::InputScript& script) {
  // Frames count from 1, and the loop includes LastFrame, so the events of the last frame are
  // collected too. One Input serves the whole replay, and each BeginFrame shows just what was fed
  // for that frame. The frame is stored beside each event so a test can check both.
  std::vector<engine::ScriptedInput> fed;
  engine::Input input;
  for (int64_t frame = 1; frame <= script.LastFrame(); ++frame) {
    script.Feed(input, frame);
    input.BeginFrame();
    for (const engine::InputEvent& e : input.FrameEvents()) fed.push_back({frame, e});
  }
  return fed;
}

// Six entries become eight events, because the tap and the key each turn into a press and a
// release one frame later. The tap stands first in the file but last in the result: 1.0 s at 60
// frames per second is frame 60, after the wheel at frame 9.
TEST(InputScript, ReadsEveryKindAndExpandsTapsAndKeys) {
  engine::InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse(R"({"events": [
      {"time": 1.0, "kind": "tap", "x": 10, "y": 20},
      {"frame": 5, "kind": "down", "x": 1, "y": 2}, {"frame": 6, "kind": "move", "x": 3, "y": 4},
      {"frame": 7, "kind": "up", "x": 3, "y": 4}, {"frame": 8, "kind": "key", "key": "F"},
      {"frame": 9, "kind": "wheel", "delta": -1.5}]})",
                      &error))
      << error;
  // In frame order the slots are: 0 to 2 the down, move and up of frames 5 to 7, 3 the key press
  // at 8, 4 and 5 the key release and the wheel, both at 9, and 6 and 7 the tap at 60 and 61.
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
  // Each pair is a script and a fragment its error has to contain. The two huge frames are the
  // largest signed and unsigned 64-bit integers; the first would overflow when the release is put
  // one frame later. 6e70 and -1e40 are valid JSON numbers and fit a double, but lie beyond the
  // range of a float. Steps are counted from 0 in messages, so "fast" is step 1.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "\"events\""},
      {R"({"events": [{"frame": 1}]})", "kind"},
      {R"({"events": [{"kind": "tap", "x": 1, "y": 1}]})", "frame"},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": 1}]})", "\"y\""},
      {R"({"events": [{"frame": 1, "kind": "key", "key": "Hyper"}]})", "key"},
      {R"({"events": [{"frame": 1, "kind": "dance"}]})", "dance"},
      // Values at the edge of their range: refused, never overflowed or thrown.
      {R"({"events": [{"frame": 9223372036854775807, "kind": "tap", "x": 1, "y": 1}]})", "\"frame\" must be from 1"},
      {R"({"events": [{"frame": 18446744073709551615, "kind": "key", "key": "F"}]})", "\"frame\" must be from 1"},
      {R"({"events": [{"time": 1e300, "kind": "tap", "x": 1, "y": 1}]})", "\"time\" must be"},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": 6e70, "y": 1}]})", "finite numbers"},
      {R"({"events": [{"frame": 1, "kind": "down", "x": null, "y": 1}]})", "finite numbers"},
      {R"({"events": [{"frame": 1, "kind": "wheel", "delta": -1e40}]})", "\"delta\""},
      {R"({"events": [], "steps": [0.016, "fast"]})", "step 1"},
      {R"({"events": [], "steps": [-0.01]})", "step 0"},
      {R"({"events": [], "steps": 0.016})", "\"steps\""},
  };
  for (auto [text, says] : cases) {
    engine::InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(text, &error)) << text;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

// A value of the wrong type is refused with the place it stands, never thrown.
TEST(InputScript, WronglyTypedValuesNameTheirPlaceAndKeepTheOldEvents) {
  // The first two cases share one script, since its message has to give both the type mismatch and
  // the path to the value. The last case is cut off in the middle of the array, so it fails as
  // JSON text before any event can be judged.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"events": [{"frame": 1, "kind": "tap", "x": "left", "y": 1}]})", "expected a number, found a string"},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": "left", "y": 1}]})", "(events[0].x)"},
      {R"({"events": [{"frame": 1, "kind": "key", "key": 5}]})", "(events[0].key)"},
      {R"({"events": [{"frame": 1, "kind": "wheel", "delta": "-1"}]})", "(events[0].delta)"},
      {R"({"events": [{"frame": "1", "kind": "tap", "x": 1, "y": 1}]})", "(events[0].frame)"},
      {R"({"events": [{"frame": 1, "kind": 3}]})", "(events[0].kind)"},
      {R"({"events": [7]})", "expected an object"},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": 1, "y": 1}, {"frame": 2}]})", "event 1: needs a \"kind\""},
      {R"({"events": [{"frame": 1, "kind": "tap", "x": 1, "y": 1},)", "unexpected end of text"},
  };
  for (auto [text, says] : cases) {
    engine::InputScript s;
    // The script starts out holding a key press at frame 4 and its release at frame 5, the two
    // events counted at the end. Passing a null error pointer is allowed.
    ASSERT_TRUE(s.Parse(R"({"events": [{"frame": 4, "kind": "key", "key": "E"}]})", nullptr));
    std::string error;
    EXPECT_FALSE(s.Parse(text, &error)) << text;
    EXPECT_NE(error.find(says), std::string::npos) << error;
    EXPECT_NE(error.find("at offset"), std::string::npos) << error;
    EXPECT_EQ(s.Events().size(), 2u) << "a refused file leaves what was read before";
  }
}

// Events added by hand are kept as given: the lone KeyDown gets no release added, so three events
// go in and three come back from the file.
TEST(InputScript, FeedsEachFrameItsEventsAndSavesWhatItHolds) {
  engine::InputScript s;
  s.Add(3, {Kind::PointerDown, {5, 6}, engine::Key::Unknown, 0});
  s.Add(3, {Kind::PointerUp, {5, 6}, engine::Key::Unknown, 0});
  s.Add(4, {Kind::KeyDown, {}, engine::Key::E, 0});
  engine::Input input;
  // Frames 1 and 2 have no events, so nothing may reach the input before frame 3 is fed.
  for (int64_t f = 1; f <= 2; ++f) s.Feed(input, f);
  input.BeginFrame();
  EXPECT_TRUE(input.FrameEvents().empty());
  s.Feed(input, 3);
  input.BeginFrame();
  EXPECT_EQ(input.FrameEvents().size(), 2u);
  // Press and release fall in the same frame, yet the press still has to be reported, or a very
  // quick tap would be lost.
  EXPECT_TRUE(input.PointerDown());
  const auto path = std::filesystem::temp_directory_path() / "mr-input-script.json";
  std::string error;
  ASSERT_TRUE(s.Save(path, &error)) << error;
  engine::InputScript back;
  ASSERT_TRUE(back.Load(path, &error)) << error;
  // Load has already read everything into the script, so the file can go before the replay starts.
  std::filesystem::remove(path);
  const auto replayed = Replayed(back);
  ASSERT_EQ(replayed.size(), 3u);
  EXPECT_EQ(replayed[2].event.key, engine::Key::E);
  EXPECT_EQ(replayed[1].event.position, glm::vec2(5, 6));
}

TEST(InputScript, KeepsOnlyFiniteEventsInFrameOrderAndTheStepsOfEachFrame) {
  // The capture has to exist before the first Add, so that it catches the message about the
  // refused events.
  engine::LogCapture log;
  engine::InputScript s;
  s.Add(5, {Kind::PointerDown, {1, 1}, engine::Key::Unknown, 0});
  s.Add(2, {Kind::PointerMove, {2, 2}, engine::Key::Unknown, 0});
  s.Add(5, {Kind::PointerUp, {3, 3}, engine::Key::Unknown, 0});
  // Neither infinity nor NaN can be written as a JSON number, so keeping such an event would spoil
  // the saved file. Two events are refused here, but the log may hold just one line about it.
  s.Add(6, {Kind::PointerDown, {std::numeric_limits<float>::infinity(), 1}, engine::Key::Unknown, 0});
  s.Add(7, {Kind::Wheel, {}, engine::Key::Unknown, std::numeric_limits<float>::quiet_NaN()});
  ASSERT_EQ(s.Events().size(), 3u) << "a position or wheel no file can hold is not kept";
  ASSERT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_EQ(log.lines()[0].message.rfind("INPUT: ", 0), 0u);
  EXPECT_EQ(s.Events()[0].frame, 2);
  EXPECT_EQ(s.Events()[1].event.kind, Kind::PointerDown) << "equal frames keep the order they came in";
  EXPECT_EQ(s.Events()[2].event.kind, Kind::PointerUp);
  // Steps belong to frames in the order they are added, starting with frame 1, so 0.0213 is the
  // step of frame 2.
  for (float step : {1.0f / 60, 0.0213f, 1.0f / 30}) s.AddStep(step);
  const auto path = std::filesystem::temp_directory_path() / "mr-input-steps.json";
  std::string error;
  ASSERT_TRUE(s.Save(path, &error)) << error;
  engine::InputScript back;
  ASSERT_TRUE(back.Load(path, &error)) << error << "\n"
                                       << "the program must read its own recording";
  EXPECT_EQ(Replayed(back).size(), 3u);
  ASSERT_EQ(back.StepCount(), 3u);
  // The comparison is exact on purpose: a step rounded on its way through the file would make a
  // replay drift from its recording. The second argument of StepOf is what it returns for a frame
  // without a recorded step.
  EXPECT_EQ(back.StepOf(2, 0), 0.0213f) << "steps come back exactly";
  EXPECT_EQ(back.StepOf(3, 0), 1.0f / 30);
  EXPECT_EQ(back.StepOf(4, 0.5f), 0.5f) << "past the recorded steps the player's own";
  EXPECT_EQ(back.StepOf(1, 0), 1.0f / 60) << "an earlier frame asked again";
  std::filesystem::remove(path);
  engine::InputScript old;
  ASSERT_TRUE(old.Parse(R"({"events": [{"frame": 3, "kind": "key", "key": "E"}]})", &error)) << error;
  EXPECT_EQ(old.StepOf(1, 0.25f), 0.25f) << "a file without steps replays at the player's step";
}

}  // namespace
