#include "engine/platform/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// Straight to stderr, past any log capture, so the reason survives the abort.
void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  const std::string text =
      "[error] ASSERT: " + std::string(message) + " (" + condition + ", " + file + ":" + std::to_string(line) + ")\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
