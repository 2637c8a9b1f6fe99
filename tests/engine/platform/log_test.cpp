/*
 * Tests the static Log together with LogCapture, which collects lines in memory while it is in
 * scope. A line first has to pass the minimum level; it then goes to the innermost capture, or to
 * stderr when there is none, and to the added sinks as well. The level and the sinks are shared by
 * the whole process, so each test has to undo what it changes.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

// Restores the minimum level a test changed, so the next test starts from the default.
class LogTest : public ::testing::Test {
 protected:
  void TearDown() override { Log::SetMinLevel(LogLevel::Info); }
};

TEST_F(LogTest, CaptureRecordsLevelMessageAndContext) {
  LogCapture capture;
  Log::Info("loaded the scene");
  Log::Warning("late order", "Cook");
  Log::Error("SAVE: unreadable", "Slot1");

  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines()[1].message, "late order");
  EXPECT_EQ(capture.lines()[1].context, "Cook");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unreadable"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Cook"));  // context counts too
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "unreadable"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(capture.Count(LogLevel::Debug), 0u);

  capture.Clear();
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LogTest, LinesAreFilteredByMinimumLevel) {
  LogCapture capture;
  Log::Debug("hidden by default");
  EXPECT_EQ(capture.Count(LogLevel::Debug), 0u);

  Log::SetMinLevel(LogLevel::Debug);
  Log::Debug("now shown");
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "now shown"));

  Log::SetMinLevel(LogLevel::Warning);
  Log::Info("dropped");
  Log::Warning("kept");
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "dropped"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "kept"));
}

// Captures nest like their scopes: the inner one takes the line alone, and its end makes the outer
// one active again.
TEST_F(LogTest, InnermostCaptureRecords) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("inner line");
    EXPECT_EQ(inner.lines().size(), 1u);
    EXPECT_TRUE(outer.lines().empty());
  }
  Log::Info("outer line");
  ASSERT_EQ(outer.lines().size(), 1u);
  EXPECT_EQ(outer.lines()[0].message, "outer line");
}

// The expected text shows all three rules at once: the context gets its own brackets only when
// there is one, a plain capture keeps its line off stderr, and an echoing capture lets it through.
TEST_F(LogTest, StderrGetsFormattedLinesUnlessCaptured) {
  ::testing::internal::CaptureStderr();
  Log::Info("plain");
  Log::Warning("with context", "Cook");
  {
    LogCapture quiet;
    Log::Error("kept off stderr");
  }
  {
    LogCapture echoing(/*echoToStderr=*/true);
    Log::Error("echoed");
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[info] plain\n[warning] [Cook] with context\n[error] echoed\n");
}

TEST_F(LogTest, AddedSinksReceiveLinesUntilRemoved) {
  LogCapture capture;  // the sink still sees lines kept off stderr
  std::vector<LogLine> received;
  // The sink refers to a local vector, so it has to be removed before the test ends. Removing the
  // same id again reports false.
  const LogSinkId id = Log::AddSink([&](const LogLine& line) { received.push_back(line); });
  Log::Warning("to the file", "Save");
  EXPECT_TRUE(Log::RemoveSink(id));
  Log::Warning("after removal");

  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(FormatLogLine(received[0]), "[warning] [Save] to the file");
  EXPECT_FALSE(Log::RemoveSink(id));
}

TEST_F(LogTest, LoggingFromTwoThreadsKeepsEveryLine) {
  LogCapture capture;
  constexpr int kLinesPerThread = 2000;
  auto logMany = [] {
    for (int i = 0; i < kLinesPerThread; ++i) Log::Info("line");
  };
  std::thread first(logMany);
  std::thread second(logMany);
  // Both threads have to finish before the count is read. It must come to exactly 4000, so a line
  // lost to a race between the two shows up.
  first.join();
  second.join();
  EXPECT_EQ(capture.Count(LogLevel::Info), 2u * kLinesPerThread);
}

}  // namespace
}  // namespace engine
