/*
 * Writes analytics events to a file as one JSON object per line. The public calls choose the kind,
 * status and strings, then hand them to Append, which adds the time and does the writing.
 */
#include <ctime>
#include <fstream>

#include "engine/data/json.h"
#include "engine/platform/log.h"
#include "game/services/analytics_service.h"

namespace game {

// The final return covers a number cast to the enum that matches no enumerator.
const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

namespace {
std::string UtcNow() {
  char text[32];
  const std::time_t now = std::time(nullptr);
  // The Z in the format claims UTC, which holds because gmtime is used and not localtime.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  return text;
}
}  // namespace

void FileAnalytics::Initialize() { Append("init", 0, {}); }

void FileAnalytics::Progression(ProgressionStatus s, const std::string& a, const std::string& b) {
  std::vector<std::string> strings{a};
  // An empty second part is left out, so "1" with "" is written as ["1"].
  if (!b.empty()) strings.push_back(b);
  Append("progression", static_cast<int>(s), strings);
}

void FileAnalytics::Design(const std::string& id) { Append("design", 0, {id}); }

void FileAnalytics::Append(const std::string& kind, int status, const std::vector<std::string>& strings) {
  engine::JsonWriter w;
  w.BeginObject();
  w.Key("time");
  w.String(UtcNow());
  w.Key("kind");
  w.String(kind);
  w.Key("status");
  w.Int(status);
  w.Key("strings");
  w.Write(strings);
  w.EndObject();
  // Opened anew for each event, so a failed open is tried again at the next one. Binary mode keeps
  // the line end a single '\n' on Windows.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << w.Text() << '\n';
  if (!out && !warned_) {
    // Analytics never stop the game; say so once.
    warned_ = true;
    engine::Log::Warning("ANALYTICS: cannot append to " + file_.string() + "; events are dropped");
  }
}

}  // namespace game
