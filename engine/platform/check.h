#pragma once
#include <string>
#include <string_view>

#include "engine/platform/log.h"

// Two channels for two kinds of fault.
//
// ENGINE_ASSERT: a broken contract, a mistake in the calling code (an empty
// handle dereferenced, a physics step from inside a physics callback). It
// prints where and why and stops the program, in every build: going on would
// corrupt state that a save could then keep, and the check costs a branch.
//
// ENGINE_FAIL_RETURN_IF: bad data (a scene, a save, a picture). It logs one
// error line tagged with its module ("SCENE", "SAVE") and about the named
// object (the context, may be empty), and returns the given safe value; the
// program carries on.

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                                \
  do {                                                                                   \
    if (!(condition)) ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__); \
  } while (0)

// The trailing argument is the value returned; leave it out in a void function.
#define ENGINE_FAIL_RETURN_IF(condition, module, context, message, ...)                   \
  do {                                                                                    \
    if (condition) {                                                                      \
      ::engine::Log::Error(std::string(module) + ": " + std::string(message), (context)); \
      return __VA_ARGS__;                                                                 \
    }                                                                                     \
  } while (0)
