/*
 * Pins two ways of answering a mistake: misuse of a handle or a second host ends the process with
 * a message, while bad data logs one error and returns a fallback. EXPECT_DEATH runs its statement
 * in a child process and matches the child's stderr, so the test itself carries on afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/handle.h"
#include "engine/core/host.h"
#include "engine/platform/check.h"
#include "engine/platform/log.h"
#include "host_fixture.h"

namespace {

using engine::Handle;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;

// Mistakes in code stop the program, with the reason on stderr, in every build.
class ContractDeathTest : public HostTest {};

TEST_F(ContractDeathTest, DereferencingAnEmptyHandleStops) {
  Handle<SceneObject> empty;
  EXPECT_DEATH(empty->Name(), "ASSERT: an empty handle was dereferenced");
  EXPECT_DEATH((*empty).Name(), "ASSERT: an empty handle was dereferenced");
}

TEST_F(ContractDeathTest, DereferencingAHandleWhoseTargetWasDestroyedStops) {
  Handle<SceneObject> crate(host.CreateObject("Crate"));
  ASSERT_EQ(crate->Name(), "Crate");
  host.Destroy(crate.Get());
  // Destroy only marks the object; the handle reads empty once the frame has ended.
  Frames(1);
  ASSERT_TRUE(crate.IsEmpty());
  EXPECT_DEATH(crate->Name(), "empty handle");
}

TEST_F(ContractDeathTest, ASecondHostWhileOneLivesStops) {
  // The fixture's own host is the first one.
  EXPECT_DEATH(engine::Host second, "ASSERT: only one host at a time");
}

// Bad data is told in one tagged line and answered with a safe value.
int ParseCount(const std::string& text) {
  // Emptiness needs its own check: find_first_not_of finds nothing in an empty text, and stoi
  // would throw on it. A sign is refused too, so "-1" gives 0. The text "0" also gives 0, and the
  // log tells the two apart.
  ENGINE_FAIL_RETURN_IF(text.empty() || text.find_first_not_of("0123456789") != std::string::npos, "TABLE", "",
                        "a count must be digits, got '" + text + "'", 0);
  return std::stoi(text);
}

void Remember(const std::string& text, std::string& into) {
  ENGINE_FAIL_RETURN_IF(text.empty(), "TABLE", "Memo", "nothing to remember");
  into = text;
}

TEST(FailReturn, BadDataLogsOneTaggedErrorAndReturnsTheSafeValue) {
  // The capture keeps adding up, so the error counts below run 0, 1, 2.
  LogCapture log;
  EXPECT_EQ(ParseCount("12"), 12);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(ParseCount("1x"), 0);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.lines().back().message, "TABLE: a count must be digits, got '1x'");

  std::string kept = "old";
  Remember("", kept);
  EXPECT_EQ(kept, "old") << "a void function returns before touching anything";
  ASSERT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(log.lines().back().message, "TABLE: nothing to remember");
  EXPECT_EQ(log.lines().back().context, "Memo") << "the line names the object it is about";
}

}  // namespace
