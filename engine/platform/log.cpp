/*
 * Filters each log line by level, then hands it to the innermost capture, to stderr and to the
 * added sinks, in that order. The level helpers all funnel into Log::Write, which shares one
 * process-wide LogState with the sink list and the LogCapture constructor and destructor. A
 * capture registers itself by address while it lives, and so steers where Write sends a line
 * without the caller knowing.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct NamedSink {
  LogSinkId id;
  LogSink sink;
};

// Recursive so that a sink which logs does not deadlock its own thread.
struct LogState {
  // Guards sinks, captures and nextSinkId; minLevel is atomic instead, so Write can drop a line
  // without locking.
  std::recursive_mutex mutex;
  std::vector<NamedSink> sinks;
  std::vector<LogCapture*> captures;  // innermost last
  LogSinkId nextSinkId = 1;
  std::atomic<LogLevel> minLevel{LogLevel::Info};
};

// Never destroyed, so lines logged while statics are torn down are still safe.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

void WriteToStderr(const LogLine& line) {
  std::string text = FormatLogLine(line);
  text.push_back('\n');
  // One write per line keeps lines whole when two threads log.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "unknown";
}

std::string FormatLogLine(const LogLine& line) {
  std::string text;
  // The 16 covers the decoration: "[warning] " takes 10 characters and the brackets and space
  // around a context 3, so 13 at most.
  text.reserve(line.message.size() + line.context.size() + 16);
  text.append("[").append(LogLevelName(line.level)).append("] ");
  if (!line.context.empty()) text.append("[").append(line.context).append("] ");
  text.append(line.message);
  return text;
}

void Log::Debug(std::string_view message, const std::string& context) { Write(LogLevel::Debug, message, context); }
void Log::Info(std::string_view message, const std::string& context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const std::string& context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const std::string& context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const std::string& context) {
  LogState& state = State();
  // Relies on the enum's order, Debug lowest and Error highest: with the minimum at Warning, Info
  // is dropped and Warning passes.
  if (level < state.minLevel.load()) return;
  const LogLine line{level, std::string(message), context};

  // Held until the last sink returns, so lines from two threads are delivered one after the other,
  // and a slow sink holds up other threads that log.
  std::lock_guard lock(state.mutex);
  LogCapture* capture = state.captures.empty() ? nullptr : state.captures.back();
  if (capture) capture->Record(line);
  if (!capture || capture->EchoesToStderr()) WriteToStderr(line);
  // A copy, so a sink may add or remove sinks while being called.
  const std::vector<NamedSink> sinks = state.sinks;
  // Because the list was copied, a sink removed during this loop still gets this line, and one
  // added gets its first line from the next Write.
  for (const NamedSink& named : sinks) named.sink(line);
}

void Log::SetMinLevel(LogLevel level) { State().minLevel.store(level); }

LogLevel Log::MinLevel() { return State().minLevel.load(); }

LogSinkId Log::AddSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids count up and are not reused, so a stale id cannot remove a sink added later.
  const LogSinkId id = state.nextSinkId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

bool Log::RemoveSink(LogSinkId id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const auto found =
      std::find_if(state.sinks.begin(), state.sinks.end(), [id](const NamedSink& named) { return named.id == id; });
  if (found == state.sinks.end()) return false;
  state.sinks.erase(found);
  return true;
}

LogCapture::LogCapture(bool echoToStderr) : echoToStderr_(echoToStderr) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Captures usually end innermost first, but any order must leave no dangling pointer.
  state.captures.erase(std::remove(state.captures.begin(), state.captures.end(), this), state.captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  // An empty `text` is found in any string, so it matches whenever a line of that level exists.
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level &&
           (line.message.find(text) != std::string::npos || line.context.find(text) != std::string::npos);
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [level](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
