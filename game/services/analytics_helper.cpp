/*
 * Turns game events into progression reports for the installed analytics service and into log
 * lines. Reports pass through Send, which does nothing without a service and keeps its exceptions
 * away from the game. Shared state holds the service and a level-started flag: StartLevel sets the
 * flag, finishing a quest or ending a level clears it, and several events are dropped while it is
 * clear. The level number lives apart from that state, in the settings store.
 */
#include "game/services/analytics_helper.h"

#include <exception>

#include "engine/core/host.h"
#include "engine/core/teardown.h"
#include "engine/platform/log.h"
#include "game/services/playtime_analytics.h"

namespace game {
namespace {
struct State {
  bool levelWasStarted = false;
  std::shared_ptr<AnalyticsService> service;
};
// The inner static registers the teardown reset once, on the first call. The reset clears the flag
// and leaves the service installed. It must not run during registration, since it calls TheState()
// and would re-enter the initialisation of reset.
State& TheState() {
  static State state;
  static const bool reset = [] {
    engine::RegisterTeardownReset([] { TheState().levelWasStarted = false; });
    return true;
  }();
  (void)reset;
  return state;
}

// Two handlers are needed because a back-end may throw something not derived from std::exception.
// After either one the caller carries on to its own log line.
template <class Call>
void Send(Call&& call) {
  AnalyticsService* s = TheState().service.get();
  if (!s) return;
  try {
    call(*s);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("ANALYTICS: the service failed: ") + e.what());
  } catch (...) {
    engine::Log::Warning("ANALYTICS: the service failed");
  }
}

// The status sent is Complete for every caller, StartLevel included. An empty b means the report
// has one part.
void Progression(const std::string& a, const std::string& b = "") {
  Send([&](AnalyticsService& s) { s.Progression(ProgressionStatus::Complete, a, b); });
}
}  // namespace

bool AnalyticsHelper::LevelWasStarted() { return TheState().levelWasStarted; }
// A null service turns reporting off while logging goes on.
void AnalyticsHelper::SetService(std::shared_ptr<AnalyticsService> service) { TheState().service = std::move(service); }
AnalyticsService* AnalyticsHelper::Service() { return TheState().service.get(); }

void AnalyticsHelper::LogMessage(const std::string& message) { engine::Log::Info(message); }

// SetService has to come before this call, or the back-end never receives its Initialize from
// here.
void AnalyticsHelper::Init() {
  Send([](AnalyticsService& s) { s.Initialize(); });
  LogMessage("Analytics - Init");
  PlaytimeAnalytics::Initialize();
}

void AnalyticsHelper::StartLevel() {
  TheState().levelWasStarted = true;
  const std::string index = std::to_string(GetCurrentLevelIndex());
  Progression(index);
  LogMessage("Analytics - StartLevel:" + index);
}

void AnalyticsHelper::BuyRestaraunt(StageTier tier) {
  Progression("Restaraunt UNLOCKED ", StageTierName(tier));
  LogMessage(std::string("Restaraunt  UNLOCKED: ") + StageTierName(tier));
}

void AnalyticsHelper::UpgradeButton(const ButtonProperty& prop) {
  const std::string type = ResourceTypeName(prop.TypeRes), tier = ResourceTierName(prop.TierRes);
  Progression("Button Upgrade ", "Button Type " + type + " Button LVL " + tier);
  LogMessage("Button TYPE: " + type + " Button LVL: " + tier);
}

void AnalyticsHelper::BuyAutomatization(StageTier tier) {
  Progression("Auto buy ", StageTierName(tier));
  LogMessage(std::string("Auto buy in : ") + StageTierName(tier));
}

void AnalyticsHelper::BuySlot(StageTier tier, const std::string& names) {
  Progression("Slot", std::string("Stage ") + StageTierName(tier) + " NamePoint_" + names);
  LogMessage(std::string("Slot buy in : ") + StageTierName(tier) + " NamePoint : " + names);
}

void AnalyticsHelper::LevelGined(int level) {
  if (!LevelWasStarted()) return;
  Progression("Player Level ", std::to_string(level));
  LogMessage("Analytics - New Level:" + std::to_string(level));
}

// Goes to the log alone; the service is not told.
void AnalyticsHelper::ProgressToANextStage(StageTier worldTier) {
  if (LevelWasStarted()) LogMessage(std::string("Progress to a next stage:") + StageTierName(worldTier));
}

void AnalyticsHelper::StageProgress(StageTier worldTier, int progress) {
  if (LevelWasStarted())
    LogMessage(std::string("Analytics - Progress in current stage:") + StageTierName(worldTier) + ": " +
               std::to_string(progress));
}

// Clearing the flag silences later level and stage reports until StartLevel runs again, and a
// CompleteLevel in between does not advance the stored level. The log line is written whether or
// not a level was started.
void AnalyticsHelper::QuestComplete(int questId) {
  if (LevelWasStarted()) {
    Progression(std::to_string(questId));
    TheState().levelWasStarted = false;
  }
  LogMessage("Analytics - Complete Quest With ID:" + std::to_string(questId));
}

// Logs before incrementing, so the line names the level just finished. A second call in a row logs
// again but does not count, as the flag is already clear.
void AnalyticsHelper::CompleteLevel() {
  LogMessage("Analytics - CompleteLevel:" + std::to_string(GetCurrentLevelIndex()));
  if (!LevelWasStarted()) return;
  IncrementLevel();
  TheState().levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
  LogMessage("Analytics - FailLevel:" + std::to_string(GetCurrentLevelIndex()));
  TheState().levelWasStarted = false;
}

// Having no host gives 1, the same as having no stored value, so the first IncrementLevel with a
// host stores 2.
int AnalyticsHelper::GetCurrentLevelIndex() {
  engine::Host* host = engine::Host::CurrentOrNull();
  return host ? host->Settings().GetInt(LevelKey, 1) : 1;
}

void AnalyticsHelper::IncrementLevel() {
  engine::Host* host = engine::Host::CurrentOrNull();
  if (!host) return;
  host->Settings().SetInt(LevelKey, GetCurrentLevelIndex() + 1);
  host->Settings().Flush();
}

std::string AnalyticsHelper::GetCurrentLevelName() { return "Level_" + std::to_string(GetCurrentLevelIndex()); }

}  // namespace game
