#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/input_script.h"
#include "engine/platform/log.h"

namespace {

// An input file in the temporary folder, gone with the test; named by process
// too, as the tests of this file run side by side.
class InputFile {
 public:
  explicit InputFile(const std::string& text) {
    path_ = std::filesystem::temp_directory_path() /
            ("mr-input-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++count_) + ".json");
    Write(text);
  }
  ~InputFile() { std::filesystem::remove(path_); }
  void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int count_ = 0;
  std::filesystem::path path_;
};

// What the input is handed on the frames given, as "frame:kind@x,y/key" lines.
std::string Fed(engine::InputScript& script, const std::vector<int64_t>& frames) {
  std::string fed;
  engine::Input input;
  for (int64_t frame : frames) {
    script.Feed(input, frame);
    input.BeginFrame();
    for (const engine::InputEvent& e : input.FrameEvents()) {
      fed += std::to_string(frame) + ":" + std::to_string(static_cast<int>(e.kind)) + "@" +
             std::to_string(e.position.x) + "," + std::to_string(e.position.y) + "/" +
             std::to_string(static_cast<int>(e.key)) + " ";
    }
  }
  return fed;
}

std::vector<int64_t> EveryFrameTo(int64_t last) {
  std::vector<int64_t> frames;
  for (int64_t f = 1; f <= last + 1; ++f) frames.push_back(f);
  return frames;
}

struct ReplayCase {
  const char* text;
  bool streams;
};

// The file's form is read from disk as the frames come; its text, parsed
// whole, is the reference it must match event for event and step for step.
TEST(InputFileReplay, ReplaysAsTheWholeTextDoes) {
  const ReplayCase cases[] = {
      {R"({"events": [{"frame": 2, "kind": "down", "x": 1, "y": 2}, {"frame": 2, "kind": "move", "x": 3, "y": 4},
                      {"frame": 3, "kind": "up", "x": 3, "y": 4}]})",
       true},
      // A tap's and a key's release land among the entries that follow.
      {R"({"events": [{"frame": 5, "kind": "tap", "x": 1, "y": 1}, {"frame": 5, "kind": "key", "key": "E"},
                      {"frame": 6, "kind": "move", "x": 2, "y": 2}, {"time": 0.1, "kind": "tap", "x": 3, "y": 3},
                      {"frame": 7, "kind": "wheel", "delta": 2}]})",
       true},
      // Later lists replace earlier ones; unknown keys are passed over.
      {R"({"note": {"by": ["hand"]}, "events": [{"frame": 9, "kind": "key", "key": "F"}],
           "steps": [0.5], "events": [{"frame": 3, "kind": "keydown", "key": "E"}], "steps": [0.25, 0.125, 0]})",
       true},
      {R"({"steps": [0.02, 0.03], "events": []})", true},
      // Out of frame order: held and sorted instead.
      {R"({"events": [{"frame": 8, "kind": "key", "key": "F"}, {"frame": 2, "kind": "tap", "x": 1, "y": 1},
                      {"frame": 8, "kind": "down", "x": 4, "y": 4}], "steps": [0.5, 0.25]})",
       false},
  };
  for (const ReplayCase& c : cases) {
    engine::InputScript parsed, loaded;
    std::string error;
    ASSERT_TRUE(parsed.Parse(c.text, &error)) << error;
    InputFile file(c.text);
    ASSERT_TRUE(loaded.Load(file.Path(), &error)) << error;
    EXPECT_EQ(loaded.Streams(), c.streams) << c.text;
    EXPECT_EQ(loaded.LastFrame(), parsed.LastFrame()) << c.text;
    ASSERT_EQ(loaded.StepCount(), parsed.StepCount()) << c.text;
    for (int64_t f = 0; f <= static_cast<int64_t>(parsed.StepCount()) + 1; ++f)
      EXPECT_EQ(loaded.StepOf(f, -1), parsed.StepOf(f, -1)) << c.text << " frame " << f;
    EXPECT_EQ(Fed(loaded, EveryFrameTo(parsed.LastFrame())), Fed(parsed, EveryFrameTo(parsed.LastFrame()))) << c.text;

    // Frames passed over are not replayed late, whichever form replays.
    engine::InputScript sparseParsed, sparseLoaded;
    ASSERT_TRUE(sparseParsed.Parse(c.text, &error));
    ASSERT_TRUE(sparseLoaded.Load(file.Path(), &error));
    const std::vector<int64_t> sparse = {1, 3, 6, 7, 9};
    EXPECT_EQ(Fed(sparseLoaded, sparse), Fed(sparseParsed, sparse)) << c.text;
  }
}

TEST(InputFileReplay, ABadFileSaysWhatItsTextSaysAfterItsName) {
  const char* cases[] = {
      "[]",
      "",
      R"({"events": [{"frame": 1, "kind": "tap", "x": 1, "y": 1}, {"frame": 2}]})",
      R"({"events": [{"frame": 1, "kind": "tap", "x": "left", "y": 1}]})",
      R"({"events": [{"frame": 1, "kind": "tap", "x": 1, "y": 1},)",
      R"({"events": [], "steps": [0.016, "fast"]})",
      R"({"events": [{"frame": 3, "kind": "key", "key": "E"}]} x)",
      R"({"steps": []})",
      "\xEF\xBB\xBF{\"events\": [{\"frame\": 1, \"kind\": \"dance\"}]}",
  };
  for (const char* text : cases) {
    engine::InputScript parsed, loaded;
    std::string parseError, loadError;
    EXPECT_FALSE(parsed.Parse(text, &parseError)) << text;
    InputFile file(text);
    EXPECT_FALSE(loaded.Load(file.Path(), &loadError)) << text;
    EXPECT_EQ(loadError, file.Path().string() + ": " + parseError);
  }
  engine::InputScript missing;
  std::string error;
  EXPECT_FALSE(missing.Load("/nonexistent/mr-input.json", &error));
  EXPECT_EQ(error, "/nonexistent/mr-input.json: cannot open the file");
}

// A file cut short after its check: what is still there is replayed, then
// one line says why the replay stopped early.
TEST(InputFileReplay, AFileCutWhileReplayedEndsTheReplayThereWithALogLine) {
  std::string text = R"({"events": [)";
  for (int f = 1; f <= 4000; ++f) {
    text +=
        std::string(f > 1 ? "," : "") + R"({"frame": )" + std::to_string(f) + R"(, "kind": "move", "x": 1, "y": 2})";
  }
  text += "]}";
  InputFile file(text);
  engine::InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load(file.Path(), &error)) << error;
  file.Write(text.substr(0, text.size() / 2));
  engine::LogCapture log;
  engine::Input input;
  int fed = 0;
  for (int64_t f = 1; f <= script.LastFrame(); ++f) {
    script.Feed(input, f);
    input.BeginFrame();
    fed += static_cast<int>(input.FrameEvents().size());
  }
  EXPECT_GT(fed, 0);
  EXPECT_LT(fed, 4000);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message.rfind("INPUT: ", 0), 0u) << log.lines()[0].message;
}

}  // namespace
