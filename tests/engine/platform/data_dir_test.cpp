/*
 * Checks the order in which DefaultDataDir picks its base: an absolute XDG_DATA_HOME, then HOME,
 * then the working folder, with both variables set for each case and put back after it.
 */
#include "engine/platform/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, as the string getenv returns may change when the variable is set.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgThenHomeThenWorkingFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, and an empty HOME as missing; nullptr
  // unsets the variable.
  const Case cases[] = {
      {"/data", "/home/p", "/data/mergerow"},
      {nullptr, "/home/p", "/home/p/.local/share/mergerow"},
      {"", "/home/p", "/home/p/.local/share/mergerow"},
      {"relative", "/home/p", "/home/p/.local/share/mergerow"},
      {nullptr, nullptr, "./mergerow-data"},
      {nullptr, "", "./mergerow-data"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace engine
