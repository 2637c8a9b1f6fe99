#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace engine::testing {

// Runs `check` in a child process and returns what it reported: empty when it
// passed, else its complaint. For checks that change the process (limits, the
// user) and must not leak into the other tests.
inline std::string InChildProcess(const std::function<std::string()>& check) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "cannot make a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string complaint = check();
    if (!complaint.empty() && ::write(pipeEnds[1], complaint.data(), complaint.size()) < 0) ::_exit(2);
    ::_exit(complaint.empty() ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string complaint;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) complaint.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child was killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0 && complaint.empty()) return "the child failed";
  return complaint;
}

// Permissions do not bind the super-user, so a check of what an unreadable
// file does runs as "nobody" when the tests run as root.
inline bool BecomeUnprivileged() {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace engine::testing
