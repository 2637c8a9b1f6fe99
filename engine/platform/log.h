#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error": the tag a line carries on stderr.
std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // name of the object the line is about; may be empty
};

// "[warning] [Cook] message" or "[info] message", without a line end.
std::string FormatLogLine(const LogLine& line);

using LogSinkId = int;
using LogSink = std::function<void(const LogLine&)>;

// The game's log. Lines at or above the minimum level go to stderr (unless a
// LogCapture holds them) and to every added sink. Safe to call from several
// threads, though the game itself logs from one.
class Log {
 public:
  static void Debug(std::string_view message, const std::string& context = {});
  static void Info(std::string_view message, const std::string& context = {});
  static void Warning(std::string_view message, const std::string& context = {});
  static void Error(std::string_view message, const std::string& context = {});
  static void Write(LogLevel level, std::string_view message, const std::string& context = {});

  // Lines below this level are dropped before any sink or capture sees them.
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();

  // Extra destinations, e.g. a log file. A sink may log itself; that line is
  // delivered to the sinks again, so it must not do so unconditionally.
  static LogSinkId AddSink(LogSink sink);
  // False when no sink has this id.
  static bool RemoveSink(LogSinkId id);
};

// While alive, records every line logged and keeps it off stderr (added sinks
// still receive it). With nested captures the innermost one records.
class LogCapture {
 public:
  explicit LogCapture(bool echoToStderr = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // A line at `level` whose message or context contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

  bool EchoesToStderr() const { return echoToStderr_; }

 private:
  friend class Log;
  void Record(const LogLine& line) { lines_.push_back(line); }

  std::vector<LogLine> lines_;
  bool echoToStderr_;
};

}  // namespace engine
