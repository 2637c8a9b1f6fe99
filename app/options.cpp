/*
 * Turns the argument list into an Options value, or into one line of error text. A leading "save"
 * command fixes the mode and where the options start; a single loop then reads the options from
 * left to right, each taking its value from the next argument. The small parsers at the top are
 * strict: they reject trailing characters and numbers out of range instead of using the part that
 * could be read. Options about playing are unknown arguments after a save command.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {

// A finite number and nothing after it ("nan" and "inf" are not numbers of seconds).
bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  // `end != text` rejects an empty string, `*end` rejects "2.5s", and isfinite also catches
  // "1e999", which strtod turns into infinity.
  return end && *end == '\0' && end != text && std::isfinite(out);
}

// "540x960": whole numbers from 16 to 8192 each.
bool ParseSize(const char* text, int& width, int& height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  // For "540x960" the first strtol stops at the x with 540, and the second starts just behind it
  // and must reach the end of the text.
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  const long h = std::strtol(second, &end, 10);
  // strtol saturates on overflow, so a huge number still fails the 8192 limit, and the checks on
  // long values come before the casts to int. The outputs are written only when both numbers are
  // good.
  if (end == second || *end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Digits only, within 64 bits: strtoull saturates a larger number silently.
bool ParseSeed(const char* text, uint64_t& out) {
  // strtoull itself skips leading spaces and accepts a sign, turning "-1" into
  // 18446744073709551615, so the first character must be a digit.
  if (!text || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  // strtoull sets errno only on failure; an ERANGE left by an earlier call would otherwise reject
  // a good seed.
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return end && *end == '\0' && errno != ERANGE;
}

// Headless and screenshot runs exclude each other; the later one would silently win otherwise.
bool SetRunMode(Options& o, Options::Mode mode, std::string& error) {
  const bool conflict = (mode == Options::Mode::Headless && o.mode == Options::Mode::Screenshot) ||
                        (mode == Options::Mode::Screenshot && o.mode == Options::Mode::Headless);
  if (conflict) {
    error = "--headless and --screenshot cannot be combined (a screenshot runs without a window already)";
    return false;
  }
  o.mode = mode;
  return true;
}

bool ParseRestorePoint(const std::string& text, int& number) {
  // Six digits at most keep std::stoi within int, so it cannot throw: "999999" passes and
  // "1000000" is refused. "007" reads as 7, and "0" fails the test below because points are
  // numbered from 1.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  number = std::stoi(text);
  return number >= 1;
}

}  // namespace

const char* UsageText() {
  return "usage: mergerow [--headless | --screenshot F.png [--size WxH]] [--seconds S] [--data-dir D] [--content C]\n"
         "                [--seed N] [--input events.json] [--record events.json] [--verbose] [--dev]\n"
         "       mergerow save show|check|reset|list [--data-dir D]\n"
         "       mergerow save restore N [--data-dir D]\n"
         "  (no mode)      play in a window (needs a display)\n"
         "  --headless     run without a window at 60 frames per second of game time, as fast as possible\n"
         "  --screenshot F run S seconds off-screen (no display needed) and write the last frame to F as PNG\n"
         "  --size WxH     the screenshot's size in pixels (default 540x960)\n"
         "  --seconds S    game seconds to run headless (default 10) or before the screenshot (default 2)\n"
         "  --data-dir D   where the save lives (default $XDG_DATA_HOME/mergerow; a screenshot: a throw-away save)\n"
         "  --content C    the content folder (default: the one the program was built with)\n"
         "  --seed N       seed of the game's random numbers\n"
         "  --input F      replay the pointer and key events of F (frame by frame, with its time steps)\n"
         "  --record F     write the pointer and key events and the time steps of this session to F\n"
         "  --dev          developer tools on: key D drops a random dish of the stage in view onto its grid,\n"
         "                F gives 10 XP, E plays every effect, N shows the walkable ground and the ways walked\n"
         "  save show      print the stored save document exactly as stored\n"
         "  save check     tell whether the stored save reads cleanly (non-zero exit when not)\n"
         "  save reset     move the stored save aside and start fresh\n"
         "  save list      list the restore points: earlier good saves (time, level, coins, dishes)\n"
         "  save restore N make restore point N of the list the save; the current save becomes a restore point\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int i = 1;
  // The save command is recognised only as the first argument. Options then start at index 3, or
  // at 4 after "restore", whose number sits at index 3.
  if (argc > 1 && std::strcmp(argv[1], "save") == 0) {
    if (argc < 3) {
      error = "save needs one of: show, check, reset, list, restore";
      return std::nullopt;
    }
    const std::string what = argv[2];
    if (what == "show")
      o.mode = Options::Mode::SaveShow;
    else if (what == "check")
      o.mode = Options::Mode::SaveCheck;
    else if (what == "reset")
      o.mode = Options::Mode::SaveReset;
    else if (what == "list")
      o.mode = Options::Mode::SaveList;
    else if (what == "restore")
      o.mode = Options::Mode::SaveRestore;
    else {
      error = "unknown save command '" + what + "' (show, check, reset, list or restore)";
      return std::nullopt;
    }
    i = 3;
    // A missing number is passed as an empty string, which ParseRestorePoint refuses, so it takes
    // the same error path as a bad one.
    if (o.mode == Options::Mode::SaveRestore && !ParseRestorePoint(argc > 3 ? argv[3] : "", o.restorePoint)) {
      error = std::string("save restore needs the number of a restore point from save list, not '") +
              (argc > 3 ? argv[3] : "") + "'";
      return std::nullopt;
    }
    if (o.mode == Options::Mode::SaveRestore) i = 4;
  }
  // Fixed before the loop, so a mode set by a later option does not change which options are
  // accepted.
  const bool saveCommand = o.mode != Options::Mode::Window;
  // Needed because 10 is both the default and a value that can be asked for; o.seconds alone
  // cannot tell the two apart.
  bool secondsGiven = false;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the value, so the loop's own ++i then reaches the next option. The value is
    // taken whatever it looks like: in "--seconds -1" the "-1" gets here and is refused by the
    // range check, not as an unknown argument.
    const auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.mode = Options::Mode::Help;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      // An empty name would quietly mean the player's own folder.
      if (!*v) {
        error = "--data-dir needs the path of a folder, not an empty name (leave it out for the default folder)";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (!saveCommand && arg == "--headless") {
      if (!SetRunMode(o, Options::Mode::Headless, error)) return std::nullopt;
    } else if (!saveCommand && arg == "--screenshot") {
      const char* v = value("--screenshot");
      // Either failure has already set `error`. The value is fetched first, so a missing path is
      // reported before a conflict of modes.
      if (!v || !SetRunMode(o, Options::Mode::Screenshot, error)) return std::nullopt;
      o.screenshot = v;
      if (o.screenshot.empty()) {
        error = "--screenshot needs the path of the PNG to write";
        return std::nullopt;
      }
    } else if (!saveCommand && arg == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = std::string("--size needs WIDTHxHEIGHT in pixels, each 16 to 8192 (like 540x960), not '") + v + "'";
        return std::nullopt;
      }
    } else if (!saveCommand && arg == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return std::nullopt;
      // The upper limit of 1e7 seconds is 600 million frames at 60 a second, far within the long
      // long that the runners count in.
      if (!ParseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > 1e7) {
        error = std::string("--seconds needs a number of seconds from 0 up, not '") + v + "'";
        return std::nullopt;
      }
      secondsGiven = true;
    } else if (!saveCommand && arg == "--seed") {
      const char* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseSeed(v, o.seed)) {
        error = std::string("--seed needs a whole number from 0 up, not '") + v + "'";
        return std::nullopt;
      }
    } else if (!saveCommand && (arg == "--input" || arg == "--record")) {
      const char* v = value(arg == "--input" ? "--input" : "--record");
      if (!v) return std::nullopt;
      (arg == "--input" ? o.inputFile : o.recordFile) = v;
    } else if (arg == "--content") {
      const char* v = value("--content");
      if (!v) return std::nullopt;
      o.contentDir = v;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--dev") {
      o.developerTools = true;
    } else {
      error = "unknown argument '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  // Decided after the loop, so the order of the options does not matter: "--seconds 10
  // --screenshot a.png" keeps 10, and without --seconds the picture is taken at 2.
  if (o.mode == Options::Mode::Screenshot && !secondsGiven) o.seconds = 2;
  return o;
}

}  // namespace app
