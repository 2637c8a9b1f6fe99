#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct Options {
  enum class Mode { Window, Headless, Screenshot, SaveShow, SaveCheck, SaveReset, SaveList, SaveRestore, Help };
  Mode mode = Mode::Window;
  double seconds = 10;  // game time to run headless (a screenshot's default is 2)
  std::string dataDir;  // empty: not given, the default data directory (a screenshot: a throw-away one)
  std::string contentDir;
  uint64_t seed = 0;
  bool verbose = false;
  bool developerTools = false;
  std::string screenshot;  // the PNG a screenshot run writes
  int width = 540;         // off-screen picture size in pixels (--size WxH)
  int height = 960;
  std::string inputFile, recordFile;
  int restorePoint = 0;  // save restore N: the point's number in save list
};

// Parses the arguments; on a bad one returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
