// Ctrl+C and a polite kill end a headless or screenshot run like closing the
// window: the run stops after its frame, writes its save and recording, and
// exits with 0 (the screenshot, which has no picture then, with 2).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Starts the program with its output going to `log`; the child's id.
pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, 1);
  ::dup2(out, 2);
  std::vector<char*> argv{const_cast<char*>(MERGEROW_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(MERGEROW_BINARY, argv.data());
  ::_exit(127);
}

bool WaitFor(const fs::path& log, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (ReadWholeFile(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class StopSignal : public ProgramTest {};

TEST_F(StopSignal, AHeadlessOrScreenshotRunStopsCleanlyAndSaves) {
  const struct {
    int signal;
    std::string mode;
    int code;
  } cases[] = {
      {SIGTERM, "--headless", 0},
      {SIGINT, "--headless", 0},
      {SIGTERM, "--screenshot", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode + " " + std::to_string(c.signal));
    fs::remove_all(dir / "data");
    const fs::path log = dir / "log.txt", record = dir / "record.json";
    fs::remove(record);
    fs::remove(log);  // the last run's lines must not be taken for this one's
    std::vector<std::string> args{c.mode};
    if (c.mode == "--screenshot") args.push_back((dir / "shot.png").string());
    for (const char* a : {"--seconds", "100000", "--data-dir"}) args.push_back(a);
    args.push_back((dir / "data").string());
    args.push_back("--record");
    args.push_back(record.string());
    const pid_t pid = Start(args, log);
    ASSERT_GT(pid, 0);
    const bool playing = WaitFor(log, "GAME: level scene 1 loaded");
    ::kill(pid, playing ? c.signal : SIGKILL);  // a run that never got going must not outlive the test
    if (!playing) ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(playing) << ReadWholeFile(log);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal\n" << ReadWholeFile(log);
    EXPECT_EQ(WEXITSTATUS(status), c.code) << ReadWholeFile(log);
    EXPECT_TRUE(fs::exists(record)) << "the run did not close";
    EXPECT_FALSE(fs::exists(dir / "data" / "Data.str.tmp"));
    EXPECT_EQ(RunMergerow("save check " + Data()).code, 0);
  }
}

}  // namespace
