/*
 * Checks the program's screenshot mode by running it as a child process and looking at its exit
 * code, its messages and the files it leaves. PngSize reads a picture's size straight from the
 * file's header, so no image library is needed. The display variables are removed where a test
 * depends on having no display, which makes it behave alike on a desktop and on a server.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Goes before the program as a prefix, hence the space at the end; more NAME=value settings for
// env can be added after it.
const char* const kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";

// Width and height from a PNG's header; zero when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // 4 each for width and height. A shorter file fails the read and gives zeros.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // PNG stores numbers with the highest byte first: 0, 0, 0, 160 gives a height of 160.
  const auto big = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  return {big(16), big(20)};
}

class ScreenshotCommand : public ProgramTest {};

TEST_F(ScreenshotCommand, WritesAPictureOfTheRequestedSizeWithoutADisplay) {
  const fs::path shot = dir / "shot.png";
  const ProgramRun r =
      RunMergerow("--screenshot " + shot.string() + " --size 96x160 --seconds 0.5 " + Data(), kNoDisplay);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("mergerow: wrote " + shot.string() + " (96x160)"), std::string::npos) << r.out;
  EXPECT_EQ(PngSize(shot), std::make_pair(96, 160));
}

TEST_F(ScreenshotCommand, BadRequestsGiveOneLineAndNoPicture) {
  const std::string shot = (dir / "x.png").string();
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"--screenshot " + shot + " --size 10x10", "--size needs WIDTHxHEIGHT"},
      {"--screenshot " + shot + " --size wide", "not 'wide'"},
      {"--screenshot " + shot + " --headless", "cannot be combined"},
      {"--screenshot", "--screenshot needs a value"},
  };
  for (const auto& c : cases) {
    // Data() comes first so that a bare --screenshot ends the command line and really has no value
    // after it.
    const ProgramRun r = RunMergerow(Data() + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(fs::exists(shot));
  // The parent folders do not exist, so the request is well formed and the failure comes from
  // writing the picture.
  const ProgramRun unwritable =
      RunMergerow("--screenshot " + (dir / "no" / "such" / "x.png").string() + " --seconds 0 " + Data());
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_NE(unwritable.out.find("cannot write"), std::string::npos) << unwritable.out;
}

TEST_F(ScreenshotCommand, WithoutADataDirItPlaysOnAThrowAwaySaveAndLeavesThePlayersAlone) {
  // The player's own save, where the default folder is, and a temporary folder to watch.
  const fs::path home = dir / "xdg", temp = dir / "tmp";
  fs::create_directories(home / "mergerow");
  fs::create_directories(temp);
  const std::string mine = R"({"Game":{"Level":{"Value":1},"Coins":{"Value":4321}}})";
  std::ofstream(home / "mergerow" / "Data.str") << mine;
  std::ofstream(dir / "in.json") << R"({"events": [{"time": 0.5, "kind": "tap", "x": 100, "y": 200}]})";
  // Points the default data folder and the temporary folder into the test's own, so both can be
  // inspected and the real ones are left alone.
  const std::string env = std::string(kNoDisplay) + "XDG_DATA_HOME=" + home.string() + " TMPDIR=" + temp.string() + " ";
  const ProgramRun r = RunMergerow("--screenshot " + (dir / "shot.png").string() +
                                       " --size 96x160 --seconds 1 --input " + (dir / "in.json").string(),
                                   env);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("throw-away save"), std::string::npos) << r.out;
  std::ifstream stored(home / "mergerow" / "Data.str");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), mine);
  // Counts the folder's entries: the save placed there must still be the single one.
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "mergerow"), fs::directory_iterator{}), 1)
      << "nothing else written";
  EXPECT_TRUE(fs::is_empty(temp)) << "the throw-away save is removed";
}

TEST_F(ScreenshotCommand, TheWindowWithoutADisplayPointsAtTheOtherModes) {
  // With neither --headless nor --screenshot the program tries to open its window.
  const ProgramRun r = RunMergerow(Data(), kNoDisplay);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("mergerow: no display available"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("use --headless or --screenshot out.png"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  // The fixture does not create this folder, so finding it would mean that the program had.
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written before the window opens";
}

}  // namespace
