/*
 * Runs the built program through the shell and judges it from outside: by its exit code, by what
 * it printed on stdout and stderr together, and by the files it left. Each test works in the
 * fixture's own temporary folder and passes Data() where the run should use the data directory
 * inside it. That directory does not exist until a test or the program makes it, so its absence
 * can be checked too.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/program_fixture.h"

namespace {

namespace fs = std::filesystem;

class CommandLine : public ProgramTest {};

TEST_F(CommandLine, AHeadlessRunWritesTheDocumentThatSaveShowPrints) {
  const ProgramRun shown = RunMergerow("save show " + Data());
  ASSERT_EQ(shown.code, 0) << shown.out;
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" check.
  EXPECT_EQ(shown.out.rfind("{\"Game\":{\"Level\":{\"Value\":1},\"Coins\":{\"Value\":150}}", 0), 0u) << shown.out;
  EXPECT_FALSE(fs::exists(dir / "data")) << "showing creates nothing";

  const ProgramRun run = RunMergerow("--headless --seconds 2 " + Data());
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("GAME: initialised"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SAVE: document written"), std::string::npos);
  EXPECT_NE(run.out.find("GAME: level scene 1 loaded"), std::string::npos);
  // A new game's first restaurant is open, and the level records it.
  std::string played = shown.out;
  const std::string noRestaurants = R"("SaveRestarauntData":{"saveData":[]})";
  // Must hold before the replacement below, since replacing at npos would throw instead of failing
  // with the text shown.
  ASSERT_NE(played.find(noRestaurants), std::string::npos) << played;
  played.replace(played.find(noRestaurants), noRestaurants.size(),
                 R"("SaveRestarauntData":{"saveData":[{"Tier":0,"IsOpen":true,"isAutoBuy":false,"States":null}]})");
  // The printed document ends in a newline that the file does not have, so one is added before
  // comparing.
  EXPECT_EQ(ReadWholeFile(dir / "data" / "Data.str") + "\n", played);
  EXPECT_EQ(RunMergerow("save show " + Data()).out, played);
  EXPECT_EQ(RunMergerow("save check " + Data()).code, 0);
}

TEST_F(CommandLine, BadInputGivesOneLineAndANonZeroExitWithoutTouchingTheSave) {
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "Data.str") << R"({"Game":{"Level":{"Value":4}}})";
  // A plain file where a case below wants a parent folder: "file/sub" can then not be created,
  // even by the super-user.
  std::ofstream(dir / "file") << "x";
  // The frame is the largest signed 64-bit number, so it parses as an integer and has to be
  // refused by the range check.
  std::ofstream(dir / "far.json") << R"({"events": [{"frame": 9223372036854775807, "kind": "tap", "x": 1, "y": 1}]})";
  fs::create_directories(dir / "content" / "scenes");
  for (const char* f :
       {"build.json", "scenes/main.json", "scenes/level1.json", "scenes/level2.json", "scenes/level3.json"})
    fs::copy_file(fs::path(MERGEROW_CONTENT_DIR) / f, dir / "content" / f);
  // Writes over the good copy made just above, so the unknown component is the one thing wrong
  // with this content folder.
  std::ofstream(dir / "content" / "scenes" / "level2.json")
      << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
  // Each case pairs arguments with a fragment the error must contain. The seed
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds. The quotes in
  // --data-dir '' make the shell pass an empty argument; without them it would pass none.
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"--frobnicate", "unknown argument '--frobnicate'"},
      {"--headless --seconds -3", "--seconds"},
      {"--headless --seed x", "--seed"},
      {"--headless --seconds nan", "--seconds needs a number"},
      {"--headless --seconds inf", "--seconds needs a number"},
      {"--headless --seed 18446744073709551616", "--seed needs a whole number"},
      {"--headless --seed +5", "--seed needs a whole number"},
      {"--headless --data-dir ''", "--data-dir needs the path of a folder"},
      {"--headless --input " + (dir / "far.json").string() + " " + Data(), "\"frame\" must be from 1"},
      {"save reset --data-dir ''", "--data-dir needs the path of a folder"},
      {"save explode", "unknown save command"},
      {"--headless --data-dir " + (dir / "file" / "sub").string(), "cannot use the data directory"},
      {"--headless --content " + (dir / "content").string() + " " + Data(), "unknown component type 'Nope'"},
      {"--headless --content " + (dir / "nothing").string() + " " + Data(), "cannot read the content"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = RunMergerow(c.args);
    EXPECT_NE(r.code, 0) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // One newline in both streams together means one line of error and no start-up messages before
    // it.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
  }
  EXPECT_EQ(ReadWholeFile(dir / "data" / "Data.str"), R"({"Game":{"Level":{"Value":4}}})");
}

TEST_F(CommandLine, CheckAndResetOfAnUnreadableSave) {
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "Data.str") << R"({"Game":{"Level":{"Value":"four"}}})";
  const ProgramRun check = RunMergerow("save check " + Data());
  EXPECT_EQ(check.code, 1);
  EXPECT_NE(check.out.find("cannot be read"), std::string::npos) << check.out;
  const ProgramRun reset = RunMergerow("save reset " + Data());
  EXPECT_EQ(reset.code, 0) << reset.out;
  EXPECT_FALSE(fs::exists(dir / "data" / "Data.str"));
  // Reset has to move the unreadable save aside, not delete it: exactly one file with this prefix,
  // holding the old bytes.
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir / "data"))
    if (e.path().filename().string().rfind("Data_reset_", 0) == 0) {
      ++aside;
      EXPECT_EQ(ReadWholeFile(e.path()), R"({"Game":{"Level":{"Value":"four"}}})");
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(CommandLine, ARecordingOfAReplayHoldsTheSameEvents) {
  std::ofstream(dir / "in.json") << R"({"events": [{"time": 0.5, "kind": "tap", "x": 100, "y": 200},
                                                {"frame": 50, "kind": "key", "key": "F"}],
                                     "steps": [0.02, 0.025, 0.03125]})";
  const ProgramRun run = RunMergerow("--headless --seconds 1.5 --input " + (dir / "in.json").string() + " --record " +
                                     (dir / "out.json").string() + " " + Data());
  ASSERT_EQ(run.code, 0) << run.out;
  const std::string recorded = ReadWholeFile(dir / "out.json");
  // The tap at 0.5 seconds lands on frame 30, at 60 frames a second, and is recorded as a press
  // there and a release on frame 31. The key given by frame stays on 50. These are searches for
  // text, so the order of events is not checked.
  for (const char* part : {R"("frame": 30)", R"("kind": "down")", R"("frame": 31)", R"("kind": "up")", R"("frame": 50)",
                           R"("key": "F")", R"("frame": 51)"})
    EXPECT_NE(recorded.find(part), std::string::npos) << part << "\n" << recorded;
  // Every frame's step is recorded: the replayed ones, then the fixed one.
  const nlohmann::json steps = nlohmann::json::parse(recorded)["steps"];
  // 1.5 seconds at 60 frames a second make 90 frames. The three longer replayed steps do not lower
  // that number, so it does not come from adding up the steps.
  ASSERT_EQ(steps.size(), 90u);
  EXPECT_EQ(steps[0].get<float>(), 0.02f);
  EXPECT_EQ(steps[2].get<float>(), 0.03125f);
  // Index 3 is the first frame after the three given steps. The comparison is exact, so the
  // recording must keep enough digits to give back the same float.
  EXPECT_EQ(steps[3].get<float>(), 1.0f / 60);
  const ProgramRun bad = RunMergerow("--headless --input " + (dir / "missing.json").string() + " " + Data());
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.out.find("cannot replay the input"), std::string::npos) << bad.out;
}

}  // namespace
