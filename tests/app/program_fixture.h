#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Runs the built program and collects what it printed.
struct ProgramRun {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// `prefix` goes before the program (e.g. "env -u DISPLAY ").
inline ProgramRun RunMergerow(const std::string& args, const std::string& prefix = "") {
  const std::string command = prefix + std::string(MERGEROW_BINARY) + " " + args + " 2>&1";
  ProgramRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A fresh folder per test, removed afterwards, with a data directory inside.
class ProgramTest : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mr-program-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Data() const { return "--data-dir " + (dir / "data").string(); }
};
