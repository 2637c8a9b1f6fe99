#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ProgressionStatusName(ProgressionStatus status);

// An analytics back-end: the three calls the game needs.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void Progression(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02) = 0;
  virtual void Design(const std::string& eventId) = 0;
};

// Keeps what it was sent, for tests.
class RecordingAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string kind;  // "init", "progression" or "design"
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string first, second;
  };
  void Initialize() override { events.push_back({"init", ProgressionStatus::Undefined, "", ""}); }
  void Progression(ProgressionStatus s, const std::string& a, const std::string& b) override {
    events.push_back({"progression", s, a, b});
  }
  void Design(const std::string& id) override { events.push_back({"design", ProgressionStatus::Undefined, id, ""}); }
  std::vector<Event> events;
};

// Desktop back-end: one JSON object per event appended to a file, e.g.
// {"time":"2026-12-23T11:05:00Z","kind":"progression","status":2,"strings":["1"]}
class FileAnalytics : public AnalyticsService {
 public:
  explicit FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
  void Initialize() override;
  void Progression(ProgressionStatus s, const std::string& a, const std::string& b) override;
  void Design(const std::string& id) override;

 private:
  void Append(const std::string& kind, int status, const std::vector<std::string>& strings);
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace game
